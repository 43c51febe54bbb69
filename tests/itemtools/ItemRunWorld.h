/*
 * Gives each item-run test an isolated world. The constructor resets both fault registries and
 * writes default settings. It then builds a one-store fixture profile and points AttPath at a
 * temporary folder, and the destructor resets the faults again so an armed one cannot reach the
 * next test. context() hands the run a RunContext whose callbacks record each busy switch, folder
 * request and folder prompt in calls, answering prompts from picks in order. The free helpers
 * build fixture JSON; the query helpers read results back through the store by 1-based index.
 */
#pragma once

// A profile built from a fixture, a recorded main window and the services
// the message-class change and the attachment runs take.

#include "itemtools/ItemRun.h"
#include "platform/files/Faults.h"
#include "platform/mailstore/Faults.h"
#include "platform/mailstore/Fixture.h"
#include "platform/mailstore/MailStore.h"
#include "support/RecordingRunView.h"
#include "support/StoreAccess.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QJsonArray>
#include <QQueue>
#include <QTemporaryDir>

namespace kw::test {

// An attachment of the fixture: by value with these bytes, or a link.
inline QJsonObject att(const QString &name, const QByteArray &bytes, const QJsonObject &more = {})
{
    // Starts from more so extra keys such as hidden survive; name and bytes then overwrite any
    // keys of the same name.
    QJsonObject a = more;
    a["fileName"] = name;
    a["base64"] = QString::fromLatin1(bytes.toBase64());
    return a;
}
inline QJsonObject link(const QString &name, const QString &path)
{
    // Type 4 marks a link to pathName; attachments() and contents() read type 4 back as a link.
    return {{"fileName", name}, {"displayName", name}, {"type", 4}, {"pathName", path}};
}
inline QJsonObject item(int itemClass, const QString &messageClass, const QString &subject,
                        const QJsonArray &attachments = {})
{
    return {{"class", itemClass}, {"messageClass", messageClass},
            {"fields", QJsonObject{{"Subject", subject}}}, {"attachments", attachments}};
}
inline QJsonObject folder(const QString &name, const QString &messageClass, const QJsonArray &items)
{
    return {{"name", name}, {"defaultMessageClass", messageClass}, {"items", items}};
}

struct World
{
    explicit World(const QJsonArray &folders)
    {
        // Faults are reset before the fixture is written, so one left armed by a test that ended
        // early cannot hit the profile build.
        mailstore::faults::reset();
        files::faults::reset();
        env.settings.InitDefaultSettings();
        mailstore::fixture::createProfile(
            env.profileFile(), {{"stores", QJsonArray{QJsonObject{{"name", "Test"}, {"folders", folders}}}}});
        // AttPath is saved after the defaults, so every run exports into the temporary folder
        // unless a test saves another value.
        env.settings.SaveSetting("AttPath", exportFolder());
    }
    ~World()
    {
        mailstore::faults::reset();
        files::faults::reset();
    }

    QString exportFolder() const { return dir.path(); }
    QString file(const QString &name) const { return dir.filePath(name); }

    mailstore::NameSpacePtr ns() { return env.ns(); }
    // Folders are looked up under the first top folder, the single store the constructor creates.
    mailstore::FolderPtr folderNamed(const QString &name) { return ns()->Folders()->Item(1)->Folders()->Item(name); }
    mailstore::ItemPtr itemAt(const QString &folder, int j) { return folderNamed(folder)->Items()->Item(j); }

    itemtools::RunContext context()
    {
        // The busy callback records Begin or End. The folder callback records its mode and
        // resolves ticked only when called, so a change to ticked after context() still counts.
        return {{env.settings, env.messages, view, [this](bool starting) { calls << (starting ? "Begin" : "End"); },
                 [this](const QString &mode) {
                     calls << mode;
                     return workingSetOf(ns(), ticked);
                 }},
                [this](const QString &title) {
                    calls << title;
                    // The prompt title is recorded, and an empty queue answers with an empty
                    // QString.
                    return picks.isEmpty() ? QString() : picks.dequeue();
                }};
    }

    // "name=size" for each attachment by value, "name->path" for each link.
    QStringList attachments(const QString &folder, int j)
    {
        QStringList out;
        const mailstore::AttachmentsPtr atts = itemAt(folder, j)->Attachments();
        for (int i = 1; i <= atts->Count(); ++i) {
            const mailstore::AttachmentPtr a = atts->Item(i);
            // Link paths are shown relative to the export folder, e.g. "A.txt->A(1).txt" for a
            // file inside it and a ../ path for one outside.
            out << (a->Type() == 4 ? a->DisplayName() + "->" + QDir(dir.path()).relativeFilePath(a->PathName())
                                   : a->FileName() + "=" + QString::number(a->Size()));
        }
        return out;
    }
    // Hidden is included so leftover dot-named temporaries show up too.
    QStringList exportedFiles() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    TestEnv env;
    QTemporaryDir dir;
    RecordingRunView view;
    QStringList calls;
    // The one folder the runs work on unless a test changes it.
    QStringList ticked = {"Posteingang"};
    // Answers for the run's folder prompts, taken in order.
    QQueue<QString> picks;
};

inline QByteArray bytes(int size, char fill = 'x') { return QByteArray(size, fill); }

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as "<fehlt>", so it never compares equal to real content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

} // namespace kw::test
