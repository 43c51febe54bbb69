#pragma once

// The replace tests' profile (replace_profile.json), its folders as working
// sets, quick reads of what the store holds afterwards and where two dumps
// of it differ.

#include "platform/mailstore/Application.h"
#include "platform/mailstore/Faults.h"
#include "platform/mailstore/Fixture.h"
#include "platform/mailstore/Folder.h"
#include "platform/mailstore/Item.h"
#include "platform/mailstore/NameSpace.h"
#include "platform/mailstore/UserProperties.h"
#include "replace/ReplaceFields.h"
#include "shell/FolderFunctions.h"
#include "shell/RunFrame.h"
#include "support/RecordingRunView.h"
#include "support/StoreAccess.h"
#include "support/TestEnv.h"

namespace kw::test {

struct ReplaceWorld
{
    ReplaceWorld()
    {
        mailstore::faults::reset();
        mailstore::fixture::createProfileFromFile(env.profileFile(), QStringLiteral(KW_REPLACE_FIXTURE));
    }
    explicit ReplaceWorld(const QJsonObject &fixture)
    {
        mailstore::faults::reset();
        mailstore::fixture::createProfile(env.profileFile(), fixture);
    }
    ~ReplaceWorld() { mailstore::faults::reset(); }

    mailstore::NameSpacePtr ns() const { return env.ns(); }

    // The folders of the store by name, as GetActivatedFolders hands them out.
    WorkingSet set(const QStringList &names) const { return workingSetOf(ns(), names); }

    QString field(const QString &entryId, const QString &property) const
    {
        return ns()->GetItemFromID(entryId)->text(property);
    }
    QString userField(const QString &entryId, const QString &name) const
    {
        return ns()->GetItemFromID(entryId)->UserProperties()->Find(name)->Value();
    }
    QJsonObject dump() const { return mailstore::fixture::dumpProfile(env.profileFile()); }

    // The field indexes of these captions in the list of a message class.
    static QList<int> fieldIndexes(const QString &messageClass, const QStringList &captions)
    {
        QList<int> out;
        const auto &fields = replace::replaceItemType(messageClass)->fields;
        for (int k = 0; k < fields.size(); ++k) {
            if (captions.contains(fields[k].caption))
                out.append(k);
        }
        return out;
    }

    TestEnv env;
    RecordingRunView view;
    // The frame of a run and an undo with nothing to lock.
    RunFrame frame{env.settings, env.messages, view, {}, {}};
};

// The first line where two dumps differ, with the item around it; empty
// when they are equal.
inline QString firstDifference(const QJsonObject &expected, const QJsonObject &actual)
{
    const QList<QByteArray> a = mailstore::fixture::canonicalJson(expected).split('\n');
    const QList<QByteArray> b = mailstore::fixture::canonicalJson(actual).split('\n');
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        if (a.value(i) != b.value(i))
            return QStringLiteral("line %1: expected %2, got %3")
                .arg(i + 1)
                .arg(QString::fromUtf8(a.value(i).trimmed()), QString::fromUtf8(b.value(i).trimmed()));
    }
    return {};
}

} // namespace kw::test
