// What the settings store costs: the file-system calls and the time of the
// reads that the window's 100 ms tick makes, and the time of the first read,
// of one read and of one write with a settings file of 100,000 extra keys.
// The output calls a read a "get" and a write a "let".
//
//   settings_cost [reads]       (default 10000 reads)
//
// File-system calls are counted by wrapping the C library's calls that reach
// the file system (stat, access, open, ...) in this program; every call from
// Qt goes through them.

#include "play/scoring.h"
#include "records/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Only ever goes up; a measurement notes the value before its work and subtracts it afterwards.
// Atomic because the wrappers below run on whichever thread makes the call.
std::atomic<long> g_fileSystemCalls{0};

// Looks a name up in the libraries searched after this program. RTLD_NEXT is what skips the
// wrapper of the same name defined here; calling that name directly would make the wrapper call
// itself without end.
template <typename F>
F Next(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}
} // namespace

// Defines a C function that takes the library function's place, counts the call and passes it on.
// C linkage gives it the plain symbol name that the other libraries bind to. The static pointer is
// looked up on the first call only. The trailing arguments carry noexcept, to agree with the
// system headers' declarations.
#define TAVRENNE_COUNTED(ret, name, params, args, ...)                          \
    extern "C" ret name params __VA_ARGS__                                      \
    {                                                                           \
        static const auto next = Next<ret(*) params>(#name);                    \
        ++g_fileSystemCalls;                                                    \
        return next args;                                                       \
    }

TAVRENNE_COUNTED(int, stat, (const char* p, struct stat* b), (p, b), noexcept)
TAVRENNE_COUNTED(int, stat64, (const char* p, struct stat64* b), (p, b), noexcept)
TAVRENNE_COUNTED(int, lstat, (const char* p, struct stat* b), (p, b), noexcept)
TAVRENNE_COUNTED(int, lstat64, (const char* p, struct stat64* b), (p, b), noexcept)
TAVRENNE_COUNTED(int, fstatat, (int d, const char* p, struct stat* b, int f), (d, p, b, f), noexcept)
TAVRENNE_COUNTED(int, fstatat64, (int d, const char* p, struct stat64* b, int f), (d, p, b, f), noexcept)
TAVRENNE_COUNTED(int, statx, (int d, const char* p, int f, unsigned int m, struct statx* b), (d, p, f, m, b), noexcept)
TAVRENNE_COUNTED(int, access, (const char* p, int m), (p, m), noexcept)
TAVRENNE_COUNTED(int, faccessat, (int d, const char* p, int m, int f), (d, p, m, f), noexcept)
TAVRENNE_COUNTED(int, euidaccess, (const char* p, int m), (p, m), noexcept)
TAVRENNE_COUNTED(ssize_t, readlink, (const char* p, char* b, size_t n), (p, b, n), noexcept)
TAVRENNE_COUNTED(int, unlink, (const char* p), (p), noexcept)
TAVRENNE_COUNTED(int, rename, (const char* a, const char* b), (a, b), noexcept)
TAVRENNE_COUNTED(int, mkdir, (const char* p, mode_t m), (p, m), noexcept)

#undef TAVRENNE_COUNTED

#define TAVRENNE_COUNTED_OPEN(name, ...)                                        \
    extern "C" int name(__VA_ARGS__ const char* p, int f, ...)                  \
    {                                                                           \
        mode_t mode = 0;                                                        \
        if (f & (O_CREAT | O_TMPFILE)) {                                        \
            va_list list;                                                       \
            va_start(list, f);                                                  \
            mode = va_arg(list, mode_t);                                        \
            va_end(list);                                                       \
        }                                                                       \
        ++g_fileSystemCalls;                                                    \
        return NEXT_OPEN;                                                       \
    }

#define NEXT_OPEN Next<int (*)(const char*, int, ...)>("open")(p, f, mode)
TAVRENNE_COUNTED_OPEN(open)
#undef NEXT_OPEN
#define NEXT_OPEN Next<int (*)(const char*, int, ...)>("open64")(p, f, mode)
TAVRENNE_COUNTED_OPEN(open64)
#undef NEXT_OPEN
#define NEXT_OPEN Next<int (*)(int, const char*, int, ...)>("openat")(d, p, f, mode)
TAVRENNE_COUNTED_OPEN(openat, int d, )
#undef NEXT_OPEN
#define NEXT_OPEN Next<int (*)(int, const char*, int, ...)>("openat64")(d, p, f, mode)
TAVRENNE_COUNTED_OPEN(openat64, int d, )
#undef NEXT_OPEN
#undef TAVRENNE_COUNTED_OPEN

namespace {

// What the 100 ms tick reads.
int TickGets(long gets)
{
    // Each pass makes two reads, so i goes up by 2: 10000 gets are 5000 passes, and an odd count
    // rounds up, 5 making 6 reads.
    int sum = 0;
    for (long i = 0; i < gets; i += 2)
        sum += Registry.ShowToolbar() + Registry.Autoplay();
    return sum;
}

// Takes three measurements in turn: reads, single writes and recorded games. The last two change
// the store, so it must already be redirected and open.
void Measure(const char* title, long gets)
{
    QElapsedTimer timer;
    const long before = g_fileSystemCalls;
    timer.start();
    const int sum = TickGets(gets);
    const qint64 ns = timer.nsecsElapsed();
    // Printing whether the sum is positive gives the values read a use, so the reads cannot be
    // dropped as dead work.
    std::printf("%s\n  %ld gets: %ld file-system calls, %.0f ns a get (%d)\n", title, gets,
                g_fileSystemCalls - before, double(ns) / double(gets), sum > 0 ? 1 : 0);

    const int lets = 20;
    const long beforeLets = g_fileSystemCalls;
    timer.restart();
    // Alternates 0 and 1, so from the second write on the value always differs from the one
    // before. The last pass, i = 19, leaves the setting at 1.
    for (int i = 0; i < lets; ++i)
        Registry.SetShowToolbar(int16_t(i % 2));
    const qint64 letNs = timer.nsecsElapsed();
    // The time is divided as a double but the calls as whole numbers: 50 calls over 20 writes
    // print as 2.
    std::printf("  a let: %.2f ms, %ld file-system calls\n", double(letNs) / lets / 1e6,
                (g_fileSystemCalls - beforeLets) / lets);

    // Comes before the counter and the timer are read, so that setting up the player is not
    // charged to the records.
    mScore::EnsureDefaultPlayer();
    const long beforeRecord = g_fileSystemCalls;
    timer.restart();
    for (int i = 0; i < lets; ++i)
        mScore::RecordGameResult(1);
    std::printf("  a game's record: %.2f ms, %ld file-system calls\n", double(timer.nsecsElapsed()) / lets / 1e6,
                (g_fileSystemCalls - beforeRecord) / lets);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Text that is not a number gives 0 and is raised to 2, so the read loop runs at least once
    // and the division by gets is never by zero.
    const long gets = argc > 1 ? std::max(2L, std::atol(argv[1])) : 10000L;

    QTemporaryDir folder;
    // Qt applies a new path only to QSettings objects created later, so both calls come before
    // Reopen. The folder is deleted when main returns.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    Registry.Reopen();
    Registry.SetAutoplay(1);
    Measure("A small settings file", gets);

    // A file with 100,000 more keys in [Data], about 1.3 MB.
    const QString file = cRegistry::StorePath();
    {
        // Opening for writing empties the file first. The inner block destroys the QFile, which
        // flushes and closes it before Reopen below.
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        out.write("[Data]\nAutoplay=1\nShowToolbar=1\n");
        // Numbers are padded to five digits, so i = 7 writes "Filler00007=7", 14 bytes with the
        // newline; only the last key has six digits.
        for (int i = 1; i <= 100000; ++i)
            out.write(QStringLiteral("Filler%1=%2\n").arg(i, 5, 10, QChar(u'0')).arg(i % 10).toLatin1());
        std::printf("\nA settings file of %lld bytes\n", out.size());
    }
    Registry.Reopen();
    QElapsedTimer timer;
    timer.start();
    // Timed on its own, so that the cost of loading is not spread over the gets measured next.
    const int16_t first = Registry.ShowToolbar();
    std::printf("  the first get (reads the file): %.1f ms (%d)\n", double(timer.nsecsElapsed()) / 1e6, int(first));
    Measure("  then", gets);
    return 0;
}
