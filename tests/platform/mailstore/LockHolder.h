#pragma once

#include <QSemaphore>
#include <QString>

#include <sqlite3.h>
#include <thread>

namespace kw::test {

// Another program holding a profile's write lock, through a connection of
// its own on a thread of its own. The lock is held when the constructor
// returns and given up after `holdMs` or at release(), whichever comes
// first; the holder commits a change of its own then, as a writer would.
class LockHolder
{
public:
    LockHolder(const QString &profile, int holdMs)
    {
        m_thread = std::thread([this, path = profile.toUtf8(), holdMs] {
            sqlite3 *db = nullptr;
            sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            m_locked = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                && sqlite3_exec(db, "INSERT INTO meta(key, value) VALUES ('other program', 'was here')", nullptr,
                                nullptr, nullptr)
                    == SQLITE_OK;
            m_taken.release();
            m_release.tryAcquire(1, holdMs);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        m_taken.acquire();
    }
    ~LockHolder()
    {
        release();
        m_thread.join();
    }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    void release() { m_release.release(); }
    bool locked() const { return m_locked; }

private:
    std::thread m_thread;
    QSemaphore m_taken;
    QSemaphore m_release;
    bool m_locked = false;
};

} // namespace kw::test
