#pragma once

#include "platform/mailstore/Fwd.h"

#include <QElapsedTimer>
#include <memory>

namespace kw::mailstore::sql {
class Transaction;
}

namespace kw::mailstore {

// The saves of many items of one profile in one transaction, for a run that
// saves item after item: each Save stays all or nothing on its own, the
// group's saves reach the file together at commit() and when the group ends,
// and a program killed meanwhile leaves the items of the open group as they
// were. One commit per item cost more than reading the item.
//
// The transaction holds the profile's write lock. It is opened by the first
// save that needs it, not before, and at least every kHoldMs the group
// commits and leaves the lock to other programs for kTurnMs, so that another
// instance of this program, also in the middle of a run, gets its turn
// instead of waiting until its wait runs out.
class SaveGroup
{
public:
    explicit SaveGroup(ProfileDbPtr db);
    // Writes what the group holds; a failure here is lost, so runs call
    // commit() themselves at their end.
    ~SaveGroup();
    SaveGroup(const SaveGroup &) = delete;
    SaveGroup &operator=(const SaveGroup &) = delete;

    // Writes the group's saves. Throws kw::PlatformError.
    void commit();
    // Counts one save of the run and commits every kSavesPerCommit saves, so
    // a program killed meanwhile leaves at most that many items unchanged.
    void saved();

    static constexpr int kSavesPerCommit = 200;
    static constexpr int kHoldMs = 200;
    static constexpr int kTurnMs = 2;

    // Told by the profile before each save: opens the transaction, after
    // the other programs' turn when one is due. Throws kw::PlatformError.
    void beforeSave();
    // Told by the profile before each item read: gives the turn when due,
    // also in a stretch of items without saves.
    void beforeRead();

private:
    void commitOpen();
    void giveTurnWhenDue();

    ProfileDbPtr m_db;
    bool m_active = false; // false inside another group of the same profile, which decides
    std::unique_ptr<sql::Transaction> m_tx;
    int m_saves = 0;
    QElapsedTimer m_sinceTurn; // since the lock was taken after the last turn
    QElapsedTimer m_turn; // running while the others' turn lasts
};

} // namespace kw::mailstore
