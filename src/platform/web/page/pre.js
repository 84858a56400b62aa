// The page's side of the browser platform, run before the game's main: the player's folders on
// IndexedDB, their copy back after every save, and the sound's unlock on the first touch or click.

(function () {
  // The folders the game keeps the player's progress and settings in (as on a desktop: the data
  // and configuration folders under the home folder).
  var home = '/home/web_user';
  var lasting = [home + '/.local/share/zorvane', home + '/.config/zorvane'];

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    lasting.forEach(function (dir) {
      FS.mkdirTree(dir);
      FS.mount(IDBFS, {}, dir);
    });
    // main waits until what the browser kept is back in the folders.
    addRunDependency('zorvane-saved-progress');
    FS.syncfs(true, function (err) {
      if (err) console.error('zorvane: the saved progress could not be read from the browser (' + err + ')');
      removeRunDependency('zorvane-saved-progress');
    });
  });

  // One copy to IndexedDB at a time; a save meanwhile asks for one more when it ends. The copy takes
  // the files as they stand when it starts, so a store mid-write is never what the browser keeps.
  var copying = false, again = false;
  Module.zvSavedCopies = 0;
  Module.zvPersist = function () {
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.error('zorvane: the progress could not be kept in the browser (' + err + ')');
      else Module.zvSavedCopies++;
      if (again) { again = false; Module.zvPersist(); }
    });
  };
  Module.zvPersistIdle = function () { return !copying && !again; };
  // Settings and the log are copied when the page goes out of sight.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.zvPersist();
  });
  window.addEventListener('pagehide', function () { Module.zvPersist(); });

  // Browsers hold a page's sound until the player touches it; a touch's start does not count in
  // every browser, its end does.
  function unlockSound() {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var c = AL.contexts[id];
      if (c && c.audioCtx && c.audioCtx.state === 'suspended') c.audioCtx.resume();
    }
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function (e) {
    document.addEventListener(e, unlockSound, true);
  });
})();
