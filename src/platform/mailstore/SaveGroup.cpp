/*
 * Batches the item saves of a run into one transaction per profile. The first group on a profile
 * registers itself, and the profile calls it before each save and item read. It opens the
 * transaction at the first save that needs one, and commits every kSavesPerCommit saves or once
 * the lock has been held kHoldMs. It then waits out kTurnMs before taking the lock again.
 */
#include "platform/mailstore/SaveGroup.h"

#include "platform/mailstore/ProfileDb.h"
#include "platform/mailstore/SqlUtil.h"

#include <QThread>

namespace kw::mailstore {

// A group made while another is registered on the profile stays inactive and leaves every decision
// to that one.
SaveGroup::SaveGroup(ProfileDbPtr db) : m_db(std::move(db)), m_active(!m_db->saveGroup())
{
    if (m_active)
        m_db->setSaveGroup(this);
}

SaveGroup::~SaveGroup()
{
    if (!m_active)
        return;
    m_db->setSaveGroup(nullptr);
    try {
        commitOpen();
    } catch (...) {
    }
}

void SaveGroup::commit()
{
    if (m_active)
        commitOpen();
}

void SaveGroup::saved()
{
    if (!m_active)
        return;
    ++m_saves;
    giveTurnWhenDue();
    if (m_tx && m_saves % kSavesPerCommit == 0)
        commitOpen();
}

void SaveGroup::beforeSave()
{
    // Inside a transaction of someone else's (a fixture) the save joins that.
    if (m_tx || sql::inTransaction(m_db->connection()))
        return;
    if (m_turn.isValid()) {
        const qint64 left = kTurnMs - m_turn.elapsed();
        if (left > 0)
            QThread::msleep(ulong(left));
        m_turn.invalidate();
        m_sinceTurn.invalidate();
    }
    m_tx = std::make_unique<sql::Transaction>(m_db->connection());
    if (!m_sinceTurn.isValid())
        m_sinceTurn.start();
}

void SaveGroup::beforeRead()
{
    giveTurnWhenDue();
}

void SaveGroup::giveTurnWhenDue()
{
    if (!m_tx || m_sinceTurn.elapsed() < kHoldMs)
        return;
    commitOpen();
    m_turn.start();
}

void SaveGroup::commitOpen()
{
    // m_tx is emptied before committing, so after a failed commit the next save opens a fresh
    // transaction.
    if (std::unique_ptr<sql::Transaction> done = std::move(m_tx))
        done->commit();
}

} // namespace kw::mailstore
