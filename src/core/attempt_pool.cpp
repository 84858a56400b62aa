/*
 * Spreads solver attempts over forked processes and gathers their outcomes in the order of the
 * attempts. play forks missing workers, hands each one job over its socket, and sends the next as
 * soon as a record comes back, while serve is the matching loop in the child. Each worker holds at
 * most one job, so losing a worker costs at most one attempt. The byte layout written by sendJob
 * and serve must match what the other side reads, because the stream itself has no message
 * boundaries. The totals are shared by all pools of the process and are updated in the parent.
 */
#include "core/attempt_pool.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>

#include "platform/store/prefs.hpp"

namespace zorvane {

namespace {

// What the parent sends per attempt, followed by `shots` pairs of doubles (dx, dy).
struct Job {
    // Sent as raw bytes, which works because both ends are forks of one process and so share field
    // sizes and padding.
    std::int32_t index;
    std::int32_t level;
    float afterLastShot;
    std::int32_t shots;
};

// What a worker sends back per attempt.
struct Record {
    // Echoes the job's index, which lets the parent check that the record answers the attempt it
    // handed out.
    std::int32_t index;
    std::int32_t count;
    std::int32_t thrown;
    std::int32_t frames;
    std::int64_t cpuMicros;  // processor time the attempt took in the worker
    std::uint8_t won, finished, stars, ran;
};

// Upper limit serve accepts before it sizes a buffer from a received count; a job with more shots
// makes the worker leave its loop and exit.
constexpr std::int32_t kMaxShots = 64;

AttemptPool::Totals g_totals;

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::int64_t cpuMicrosNow() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // Whole microseconds: 2 s and 500000 ns give 2000500.
    return static_cast<std::int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// Sends all of `data`; false when the other side is gone (never a SIGPIPE).
bool sendAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // A stream socket may take only part of the data, so the loop goes on from where the last
        // call stopped.
        ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Reads exactly `size` bytes; false at the end of the stream or on an error.
bool readAll(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool sendJob(int fd, long index, int level, float afterLastShot, const std::vector<SolverShot>& shots) {
    Job job{static_cast<std::int32_t>(index), level, afterLastShot, static_cast<std::int32_t>(shots.size())};
    std::vector<double> values;
    values.reserve(shots.size() * 2);
    for (const SolverShot& s : shots) {
        values.push_back(s.dx);
        values.push_back(s.dy);
    }
    // For three shots this is the Job followed by 48 bytes of doubles; with no shots the second
    // call sends nothing and succeeds.
    return sendAll(fd, &job, sizeof job) && sendAll(fd, values.data(), values.size() * sizeof(double));
}

}  // namespace

const AttemptPool::Totals& AttemptPool::totals() {
    return g_totals;
}

void AttemptPool::resetTotals() {
    g_totals = {};
}

// Workers get play_ by being forked, so they see what it captures as it was at the fork; later
// changes in the parent do not reach them.
AttemptPool::AttemptPool(int workers, AttemptPlayer play, bool warmUpHere)
    : workers_(workers), play_(std::move(play)), warmUpHere_(warmUpHere) {}

AttemptPool::~AttemptPool() {
    for (Worker& w : live_) retire(w);
}

// Closing must come before waiting: the worker leaves its loop only at the end of its jobs, so
// waitpid would otherwise block for good. The wait also keeps the ended child from staying behind
// as a zombie.
void AttemptPool::retire(Worker& w) {
    if (w.jobs >= 0) ::close(w.jobs);  // the worker reads the end of its jobs and exits
    w.jobs = -1;
    int status = 0;
    if (w.pid > 0)
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
    w.pid = -1;
}

void AttemptPool::startWorkers() {
    std::fflush(nullptr);  // nothing buffered may be written twice by the workers
    // Only tops up to workers_, so surviving workers are kept. When a socket or process cannot be
    // created, the pool carries on with those it has, possibly none.
    while (static_cast<int>(live_.size()) < workers_) {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return;
        pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return;
        }
        if (pid == 0) {
            ::close(fds[0]);
            // The child inherits the parent's ends of the earlier sockets. Left open here, they
            // would keep those workers from seeing the end of their jobs when the parent closes
            // its own copy.
            for (const Worker& other : live_) ::close(other.jobs);
            serve(fds[1], fds[1]);
        }
        ::close(fds[1]);
        // One socket carries both directions, so jobs and results are the same descriptor and
        // retire closes it once.
        live_.push_back({pid, fds[0], fds[0], -1});
    }
}

void AttemptPool::serve(int jobs, int results) {
    int status = 0;
    try {
        zv::Prefs::openInMemory();  // every attempt's progress stays in this worker
        for (;;) {
            Job job{};
            if (!readAll(jobs, &job, sizeof job) || job.shots < 0 || job.shots > kMaxShots) break;
            std::vector<double> values(static_cast<size_t>(job.shots) * 2);
            if (!readAll(jobs, values.data(), values.size() * sizeof(double))) break;
            std::vector<SolverShot> shots;
            for (size_t i = 0; i + 1 < values.size(); i += 2) shots.push_back({values[i], values[i + 1]});
            AttemptOutcome o;
            const std::int64_t cpuBefore = cpuMicrosNow();
            try {
                // An exception costs only this attempt: the worker still answers with a record and
                // stays ready for the next job.
                o = play_(job.level, shots, job.afterLastShot);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "zorvane solve: level %d: %s\n", job.level, e.what());
                o = AttemptOutcome{};
            }
            Record rec{job.index,
                       o.count,
                       o.thrown,
                       o.frames,
                       cpuMicrosNow() - cpuBefore,
                       o.won,
                       o.finished,
                       static_cast<std::uint8_t>(o.stars),
                       o.ran};
            if (!sendAll(results, &rec, sizeof rec)) break;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zorvane solve: %s\n", e.what());
        status = 1;
    }
    ::_exit(status);  // no destructors or exit handlers of the parent's copy
}

std::vector<AttemptOutcome> AttemptPool::play(int level, const std::vector<std::vector<SolverShot>>& attempts,
                                              float afterLastShot) {
    const double start = now();
    g_totals.attempts += static_cast<long>(attempts.size());
    std::vector<AttemptOutcome> out(attempts.size());
    // The first attempt not yet handed out or played. It only moves forward, so no attempt is
    // given twice: with five attempts, two workers and a warm-up, 0 is played here, 1 and 2 go out
    // first, and 3 and 4 go to whichever worker is free.
    size_t next = 0;
    // Plays attempts [next, end) here.
    auto playHere = [&](size_t end) {
        const double t = now();
        g_totals.playedHere += static_cast<long>(end - next);
        for (; next < end; ++next) out[next] = play_(level, attempts[next], afterLastShot);
        g_totals.hereSeconds += now() - t;
    };
    // An empty batch starts nothing, as the warm-up needs a first attempt to play.
    if (static_cast<int>(live_.size()) < workers_ && !attempts.empty()) {
        // Played here first: what it decodes, every worker forked after it has already.
        if (warmUpHere_) playHere(1);
        startWorkers();
    }
    // No worker could be started, so the whole batch is played in this process.
    if (live_.empty()) {
        playHere(attempts.size());
        g_totals.playSeconds += now() - start;
        return out;
    }
    // Returns false only when sending fails. next has not moved then, so the same attempt goes to
    // another worker or is played here at the end. With nothing left to give it returns true and
    // leaves the worker idle but alive.
    auto give = [&](Worker& w) {
        w.busyWith = -1;
        if (next >= attempts.size()) return true;
        if (!sendJob(w.jobs, static_cast<long>(next), level, afterLastShot, attempts[next])) return false;
        w.busyWith = static_cast<long>(next++);
        w.givenAt = now();
        return true;
    };
    std::vector<bool> dead(live_.size(), false);
    for (size_t i = 0; i < live_.size(); ++i) dead[i] = !give(live_[i]);
    for (;;) {
        std::vector<pollfd> waits;
        std::vector<size_t> who;
        // Idle workers are left out, because they owe no record and waiting for them would never
        // end.
        for (size_t i = 0; i < live_.size(); ++i)
            if (!dead[i] && live_[i].busyWith >= 0) {
                waits.push_back({live_[i].results, POLLIN, 0});
                who.push_back(i);
            }
        if (waits.empty()) break;
        if (::poll(waits.data(), waits.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (size_t k = 0; k < waits.size(); ++k) {
            // A hang-up or an error sets revents as well, so a worker that died wakes the poll and
            // is found out by the failing read below.
            if (waits[k].revents == 0) continue;
            Worker& w = live_[who[k]];
            Record rec{};
            if (!readAll(w.results, &rec, sizeof rec) || rec.index != w.busyWith) {
                dead[who[k]] = true;  // its attempt stays not `ran`
                continue;
            }
            g_totals.heldSeconds += now() - w.givenAt;
            g_totals.workerCpuSeconds += static_cast<double>(rec.cpuMicros) * 1e-6;
            AttemptOutcome& o = out[static_cast<size_t>(rec.index)];
            o.ran = rec.ran != 0;
            o.won = rec.won != 0;
            o.finished = rec.finished != 0;
            o.stars = rec.stars;
            o.count = rec.count;
            o.thrown = rec.thrown;
            o.frames = rec.frames;
            if (!give(w)) dead[who[k]] = true;
        }
    }
    // Plays what was never handed out, which happens when every worker is lost before the batch is
    // through; otherwise next is already at the end and nothing runs.
    playHere(attempts.size());
    std::vector<Worker> alive;
    for (size_t i = 0; i < live_.size(); ++i) {
        // Dropping lost workers makes live_ shorter than workers_, which is what has the next
        // batch fork replacements.
        if (dead[i])
            retire(live_[i]);
        else
            alive.push_back(live_[i]);
    }
    live_ = std::move(alive);
    g_totals.playSeconds += now() - start;
    return out;
}

}  // namespace zorvane
