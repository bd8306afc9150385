// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace klanglupe::test {

// A folder on a file system of its own, a 16 KiB tmpfs in a mount namespace of the process's own
// (so that no mount outlives it), that can then be made to refuse writing: remounted read-only,
// or filled to the last byte. Mounting needs root; problem() says why it could not be mounted.
class RefusingFolder {
public:
    explicit RefusingFolder(QString path) : path_(std::move(path)) {
        if (!QDir().mkpath(path_) || ::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", qPrintable(path_), "tmpfs", 0, "size=16k") != 0) {
            problem_ = std::string("a file system of its own needs root: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    RefusingFolder(const RefusingFolder&) = delete;
    RefusingFolder& operator=(const RefusingFolder&) = delete;
    ~RefusingFolder() {
        if (mounted_) {
            ::umount2(qPrintable(path_), MNT_DETACH);
        }
    }

    [[nodiscard]] bool mounted() const { return mounted_; }
    [[nodiscard]] const std::string& problem() const { return problem_; }
    [[nodiscard]] const QString& path() const { return path_; }

    // Nothing more can be written into it, nor anything taken away.
    [[nodiscard]] bool makeReadOnly() const {
        return ::mount(nullptr, qPrintable(path_), nullptr, MS_REMOUNT | MS_RDONLY, "size=16k") ==
               0;
    }

    // Writes a filler file until the file system has no byte left.
    void fill() const {
        QFile filler(path_ + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return;
        }
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'x');
        while (filler.write(byte) == 1) {
        }
    }

private:
    QString path_;
    bool mounted_ = false;
    std::string problem_;
};

} // namespace klanglupe::test
