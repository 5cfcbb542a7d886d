#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

// Ends a kill test's child process (SIGKILL: nothing closed, nothing flushed) at the last moment
// before a file changes under its name, to show what a kill at that moment leaves. It stands in
// for the C library's unlink and rename inside the test executable, which the program and SQLite
// call through; the program itself carries no such point. Include it in one source file of a test.
//
// SQLite commits a transaction in rollback-journal mode by deleting the journal: at that moment
// the file already holds every new page and the journal still the old ones.
namespace KillPoint {

struct Armed
{
    QByteArray deleted;
    QByteArray renamedOnto;
};

inline Armed &armed()
{
    static Armed points;
    return points;
}

inline void beforeDeleting(const QString &path)
{
    armed().deleted = QFile::encodeName(path);
}

inline void beforeRenamingOnto(const QString &path)
{
    armed().renamedOnto = QFile::encodeName(path);
}

inline void killAt(const QByteArray &point, const char *path)
{
    if (!point.isEmpty() && point == path)
        std::raise(SIGKILL);
}

template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace KillPoint

extern "C" int unlink(const char *path) noexcept
{
    KillPoint::killAt(KillPoint::armed().deleted, path);
    static const auto real = KillPoint::next<int (*)(const char *)>("unlink");
    return real(path);
}

extern "C" int rename(const char *from, const char *to) noexcept
{
    KillPoint::killAt(KillPoint::armed().renamedOnto, to);
    static const auto real = KillPoint::next<int (*)(const char *, const char *)>("rename");
    return real(from, to);
}

extern "C" int renameat2(int fromFolder, const char *from, int toFolder, const char *to,
                         unsigned flags) noexcept
{
    KillPoint::killAt(KillPoint::armed().renamedOnto, to);
    static const auto real =
        KillPoint::next<int (*)(int, const char *, int, const char *, unsigned)>("renameat2");
    return real(fromFolder, from, toFolder, to, flags);
}
