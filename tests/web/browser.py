"""Headless Chromium driven over its DevTools protocol on a pipe (--remote-debugging-pipe), and a
static server for the page: what the browser checks of Zorvane need, with no package beyond Python.
"""
import base64
import fcntl
import http.server
import json
import os
import subprocess
import tempfile
import threading
import time
import zlib
from functools import partial


class Server:
    """python3's http.server on 127.0.0.1 at a free port, serving `root`, in a thread."""

    def __init__(self, root):
        handler = partial(_QuietHandler, directory=root)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def url(self, path):
        return f"http://127.0.0.1:{self.port}/{path}"

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


class BrowserError(RuntimeError):
    pass


def _high_fd(fd):
    """The same pipe end at a descriptor of 10 or more, out of the way of the child's 3 and 4."""
    high = fcntl.fcntl(fd, fcntl.F_DUPFD, 10)
    os.close(fd)
    return high


class Browser:
    """One headless Chromium with one page. `profile` keeps IndexedDB between two Browsers."""

    def __init__(self, chromium="chromium", width=1280, height=720, profile=None, log=None, extra=()):
        self.profile = profile or tempfile.mkdtemp(prefix="zv-chromium-")
        to_child_r, to_child_w = (_high_fd(f) for f in os.pipe())
        from_child_r, from_child_w = (_high_fd(f) for f in os.pipe())

        def wire_pipes():  # in the child: the protocol reads fd 3 and writes fd 4
            os.dup2(to_child_r, 3)
            os.dup2(from_child_w, 4)

        args = [chromium, "--headless", "--no-sandbox", "--remote-debugging-pipe",
                f"--user-data-dir={self.profile}", "--no-first-run", "--no-default-browser-check",
                "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--disable-backgrounding-occluded-windows", "--mute-audio",
                f"--window-size={width},{height}", *extra, "about:blank"]
        self.proc = subprocess.Popen(args, preexec_fn=wire_pipes, pass_fds=(3, 4),
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=log or subprocess.DEVNULL)
        os.close(to_child_r)
        os.close(from_child_w)
        self.out = to_child_w
        self.inp = from_child_r
        self.next_id = 0
        self.replies = {}
        self.events = []
        self.cond = threading.Condition()
        self.closed = False
        threading.Thread(target=self._read, daemon=True).start()
        self.session = None
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"], flatten=True)["sessionId"]
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.set_viewport(width, height)

    # ---- the protocol ----
    def _read(self):
        buf = b""
        while True:
            try:
                chunk = os.read(self.inp, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                with self.cond:
                    self.closed = True
                    self.cond.notify_all()
                return
            buf += chunk
            while b"\0" in buf:
                raw, buf = buf.split(b"\0", 1)
                msg = json.loads(raw)
                with self.cond:
                    if "id" in msg:
                        self.replies[msg["id"]] = msg
                    else:
                        msg["received"] = time.monotonic()
                        self.events.append(msg)
                    self.cond.notify_all()

    def call(self, method, timeout=60, **params):
        with self.cond:
            self.next_id += 1
            mid = self.next_id
        msg = {"id": mid, "method": method, "params": params}
        if self.session and not method.startswith("Target."):
            msg["sessionId"] = self.session
        os.write(self.out, json.dumps(msg).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self.cond:
            while mid not in self.replies:
                if self.closed:
                    raise BrowserError(f"chromium ended during {method}")
                left = deadline - time.monotonic()
                if left <= 0:
                    raise BrowserError(f"no answer to {method} in {timeout} s")
                self.cond.wait(left)
            reply = self.replies.pop(mid)
        if "error" in reply:
            raise BrowserError(f"{method}: {reply['error'].get('message')}")
        return reply.get("result", {})

    # ---- the page ----
    def set_viewport(self, width, height, mobile=False, scale=1, touch=False):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=mobile)
        self.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5 if touch else 1)

    def navigate(self, url):
        with self.cond:
            self.events.clear()
        self.started = time.monotonic()
        self.call("Page.navigate", url=url)

    def evaluate(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in r:
            raise BrowserError(f"{expression}: {r['exceptionDetails'].get('text')}")
        return r["result"].get("value")

    def console(self):
        """Every console line of the page so far: (seconds since the navigation, text)."""
        lines = []
        with self.cond:
            events = list(self.events)
        for e in events:
            if e.get("method") == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in e["params"]["args"])
                lines.append((e["received"] - self.started, text))
            elif e.get("method") == "Runtime.exceptionThrown":
                d = e["params"]["exceptionDetails"]
                lines.append((e["received"] - self.started,
                              "exception: " + d.get("exception", {}).get("description", d.get("text", ""))))
        return lines

    def wait_for_line(self, predicate, timeout, what):
        """Waits for a console line the predicate accepts; returns (seconds, text)."""
        deadline = time.monotonic() + timeout
        while True:
            for t, line in self.console():
                if predicate(line):
                    return t, line
                if "input script failed" in line or line.startswith("exception:") or "Aborted(" in line:
                    raise BrowserError(f"while waiting for {what}: {line}")
            if time.monotonic() > deadline:
                tail = "\n  ".join(l for _, l in self.console()[-15:])
                raise BrowserError(f"no {what} within {timeout} s; the page said:\n  {tail}")
            time.sleep(0.1)

    def wait_for(self, expression, timeout, what):
        deadline = time.monotonic() + timeout
        while not self.evaluate(expression):
            if time.monotonic() > deadline:
                raise BrowserError(f"no {what} within {timeout} s")
            time.sleep(0.1)

    def screenshot(self):
        """The page as the player sees it: (width, height, rows of RGB bytes)."""
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
        return decode_png(data)

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def close(self):
        try:
            self.call("Browser.close", timeout=10)
        except BrowserError:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        os.close(self.out)
        os.close(self.inp)


# ---- pictures ----
def decode_png(data):
    """Decodes an 8-bit RGB or RGBA PNG without interlacing: (width, height, [row bytes RGB])."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            depth, color, interlace = body[8], body[9], body[12]
            if depth != 8 or color not in (2, 6) or interlace:
                raise ValueError(f"unsupported PNG (depth {depth}, colour type {color}, interlace {interlace})")
            channels = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if channels == 4:
            line = bytearray(v for j, v in enumerate(line) if j % 4 != 3)
        rows.append(bytes(line))
    return width, height, rows


def blocks(picture, bw=32, bh=18):
    """The picture as bw x bh blocks of mean RGB: a comparison that small shifts do not upset."""
    width, height, rows = picture
    out = []
    for by in range(bh):
        for bx in range(bw):
            x0, x1 = bx * width // bw, (bx + 1) * width // bw
            y0, y1 = by * height // bh, (by + 1) * height // bh
            s, n = [0, 0, 0], 0
            for y in range(y0, y1, 2):
                row = rows[y]
                for x in range(x0, x1, 2):
                    s[0] += row[3 * x]
                    s[1] += row[3 * x + 1]
                    s[2] += row[3 * x + 2]
                    n += 1
            out.append(tuple(v / max(n, 1) for v in s))
    return out


def difference(a, b):
    """(mean, worst) difference of two pictures of the same size, per block and channel, 0-255."""
    if a[0] != b[0] or a[1] != b[1]:
        raise ValueError(f"pictures of different sizes: {a[0]}x{a[1]} and {b[0]}x{b[1]}")
    ba, bb = blocks(a), blocks(b)
    diffs = [sum(abs(p - q) for p, q in zip(x, y)) / 3 for x, y in zip(ba, bb)]
    return sum(diffs) / len(diffs), max(diffs)


def write_png(path, picture):
    width, height, rows = picture
    raw = b"".join(b"\0" + r for r in rows)

    def chunk(kind, body):
        return (len(body).to_bytes(4, "big") + kind + body +
                zlib.crc32(kind + body).to_bytes(4, "big"))
    ihdr = width.to_bytes(4, "big") + height.to_bytes(4, "big") + bytes([8, 2, 0, 0, 0])
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 6)) +
                chunk(b"IEND", b""))
