// Writes every contact's full name and addresses back unchanged, then every
// part of them, over a generated profile of 20,000 contacts with the usual
// names and one with messy names. Counts the contacts the writes change
// (each must be 0) and whether the dumped profile is byte for byte the same.
// Prints "key: value" lines. Usage: bench_compositewrite [CONTACTS]
#include "../RunClock.h"
#include "SyntheticProfile.h"

#include "platform/mailstore/Fixture.h"
#include "platform/mailstore/MailStore.h"
#include "platform/mailstore/SaveGroup.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace kw;

namespace {

const QStringList kNameParts = {"Title", "FirstName", "MiddleName", "LastName", "Suffix"};
const QStringList kAddressPrefixes = {"BusinessAddress", "HomeAddress", "OtherAddress"};
const QStringList kAddressParts = {"Street", "PostalCode", "City", "State", "Country"};

QStringList composites()
{
    return QStringList{"FullName"} + kAddressPrefixes;
}

QStringList parts()
{
    QStringList out = kNameParts;
    for (const QString &prefix : kAddressPrefixes)
        for (const QString &part : kAddressParts)
            out.append(prefix + part);
    return out;
}

struct Pass
{
    int contacts = 0;
    int changed = 0; // contacts left with something to save
    bench::Elapsed time;
};

// Sets each of `fields` to its own text on every contact and saves it.
Pass writeBack(const QString &profile, const QStringList &fields)
{
    const mailstore::NameSpacePtr ns = mailstore::Application::open(profile)->GetNamespace(QStringLiteral("MAPI"));
    const mailstore::FolderPtr folder = ns->GetDefaultFolder(mailstore::defaultfolder::Contacts);
    const mailstore::ItemsPtr items = folder->Items();
    Pass pass;
    const bench::RunClock clock;
    mailstore::SaveGroup group(folder->db());
    for (int j = 1; j <= items->Count(); ++j) {
        const mailstore::ItemPtr item = items->Item(j);
        if (item->Class() != mailstore::itemclass::Contact)
            continue;
        ++pass.contacts;
        for (const QString &f : fields)
            item->set(f, item->text(f));
        pass.changed += item->Saved() ? 0 : 1;
        item->Save();
        group.saved();
    }
    group.commit();
    pass.time = clock.elapsed();
    return pass;
}

void profileRun(const char *name, const QString &path, bool messyNames, int contacts)
{
    profilegen::Options o;
    o.contacts = contacts;
    o.messyNames = messyNames;
    o.seed = 20;
    mailstore::fixture::createProfile(path, profilegen::generate(o));
    const QByteArray before = mailstore::fixture::canonicalJson(mailstore::fixture::dumpProfile(path));
    const Pass whole = writeBack(path, composites());
    const Pass part = writeBack(path, parts());
    const bool same = mailstore::fixture::canonicalJson(mailstore::fixture::dumpProfile(path)) == before;
    std::printf("%s_contacts: %d\n", name, whole.contacts);
    std::printf("%s_changed_by_composites: %d\n", name, whole.changed);
    std::printf("%s_changed_by_parts: %d\n", name, part.changed);
    std::printf("%s_profile_unchanged: %s\n", name, same ? "yes" : "no");
    std::printf("%s_composites_cpu_ms: %.1f\n", name, double(whole.time.cpuNs) / 1e6);
    std::printf("%s_parts_cpu_ms: %.1f\n", name, double(part.time.cpuNs) / 1e6);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int contacts = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20000;
    try {
        QTemporaryDir dir;
        profileRun("usual", dir.filePath(QStringLiteral("usual.sqlite")), false, contacts);
        profileRun("messy", dir.filePath(QStringLiteral("messy.sqlite")), true, contacts);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_compositewrite: %s\n", e.what());
    }
    return 0;
}
