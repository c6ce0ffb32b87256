#!/usr/bin/env python3
"""Counts the file-system calls in a log of `strace -f -y -o LOG`.

usage: file_calls.py LOG SECONDS [HOME]

A call counts when it names a path (stat, statx, access, openat, ...) or works
on a descriptor that strace shows as a file (read, write, fstat, close, ... of
an fd annotated with a path); reads and writes of sockets, pipes, eventfds and
memfds are left out. Paths under HOME are shown as ~/... . Prints key=value
lines: the total, the totals by call and the most used paths, and the poll
returns of all threads (one each time a thread's event loop wakes).
"""
import collections
import re
import sys

PATH_CALLS = {
    "open", "openat", "openat2", "creat", "stat", "lstat", "newfstatat", "fstatat64", "statx",
    "access", "faccessat", "faccessat2", "readlink", "readlinkat", "mkdir", "mkdirat", "rmdir",
    "unlink", "unlinkat", "rename", "renameat", "renameat2", "link", "linkat", "symlink",
    "symlinkat", "chmod", "fchmodat", "chown", "fchownat", "lchown", "utime", "utimes",
    "utimensat", "truncate", "statfs", "chdir", "getxattr", "lgetxattr", "listxattr",
    "llistxattr", "inotify_add_watch", "execve",
}
FD_CALLS = {
    "read", "write", "pread64", "pwrite64", "readv", "writev", "preadv", "pwritev", "lseek",
    "fstat", "fstatfs", "close", "fsync", "fdatasync", "ftruncate", "flock", "fcntl",
    "getdents64", "fchmod", "fchown", "fgetxattr", "fadvise64", "fallocate", "sendfile",
    "copy_file_range",
}
POLL_CALLS = {"poll", "ppoll", "select", "pselect6", "epoll_wait", "epoll_pwait"}

LINE = re.compile(r"^\d+\s+(\w+)\((.*)$")
FIRST_FD = re.compile(r"^-?\d+<([^>]*)>")
QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')


def main():
    log, seconds = sys.argv[1], float(sys.argv[2])
    home = sys.argv[3].rstrip("/") + "/" if len(sys.argv) > 3 else None
    by_call = collections.Counter()
    by_path = collections.Counter()
    polls = 0
    syscalls = 0
    with open(log, errors="replace") as f:
        for line in f:
            m = LINE.match(line)
            if not m:  # "<... resumed>", signals, exits
                continue
            name, rest = m.groups()
            syscalls += 1
            if name in POLL_CALLS:
                polls += 1
                continue
            path = None
            if name in PATH_CALLS:
                # openat(AT_FDCWD</cwd>, "/the/path", ...): the first quoted text;
                # statx(3</the/path>, "", AT_EMPTY_PATH, ...): the descriptor's file.
                q = QUOTED.search(rest)
                path = q.group(1) if q else "?"
                fd = FIRST_FD.match(rest)
                if not path and fd:
                    path = fd.group(1)
            elif name in FD_CALLS:
                fd = FIRST_FD.match(rest)
                target = fd.group(1) if fd else ""
                if target.startswith("/") and not target.startswith("/memfd:"):
                    path = target
            if path is not None:
                by_call[name] += 1
                by_path[path] += 1
    total = sum(by_call.values())
    print(f"fs_calls={total}")
    print(f"fs_calls_per_s={total / seconds:.1f}")
    print(f"syscalls_per_s={syscalls / seconds:.1f}")
    print(f"poll_returns_per_s={polls / seconds:.1f}")
    print("fs_by_call=" + ", ".join(f"{n} {c}" for n, c in by_call.most_common()))
    for path, count in by_path.most_common(6):
        if home and path.startswith(home):
            path = "~/" + path[len(home):]
        print(f"fs_path={count} {path}")


if __name__ == "__main__":
    main()
