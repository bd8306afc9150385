// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>

// Another instance of the tool holding the settings' lock, as one does while it writes or when
// it hangs: a process of the practice store writer, until release().
namespace klanglupe::test {

class HeldLock {
public:
    explicit HeldLock(const QString& lockName) {
        holder_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        holder_.start(QStringLiteral(KLANGLUPE_PRACTICE_STORE_WRITER),
                      {QStringLiteral("hold"), lockName});
        held_ = holder_.waitForReadyRead(30000) && holder_.readLine() == "held\n";
    }
    ~HeldLock() { release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    [[nodiscard]] bool held() const { return held_ && holder_.state() == QProcess::Running; }
    void release() {
        if (holder_.state() == QProcess::Running) {
            holder_.write("\n");
            holder_.waitForBytesWritten();
            holder_.waitForFinished(30000);
        }
    }

private:
    QProcess holder_;
    bool held_ = false;
};

inline QString lockNameOf(const QString& settingsFile) {
    return settingsFile + QStringLiteral(".practice-lock");
}

} // namespace klanglupe::test
