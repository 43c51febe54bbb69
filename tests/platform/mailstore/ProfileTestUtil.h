#pragma once

#include "platform/core/PlatformError.h"
#include "platform/mailstore/Fixture.h"
#include "platform/mailstore/MailStore.h"
#include "support/StoreAccess.h"

#include <QFile>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace kw::test {

inline QString fixturePath(const QString &name)
{
    return QStringLiteral(KW_TEST_FIXTURES "/") + name;
}

// A profile at profilePath built from tests/fixtures/<fixture>, opened.
inline mailstore::NameSpacePtr openFixture(const QString &profilePath,
                                         const QString &fixture = QStringLiteral("mailstore_basic.json"))
{
    mailstore::fixture::createProfileFromFile(profilePath, fixturePath(fixture));
    return openNamespace(profilePath);
}

// "Store/Folder/Sub" from the namespace's store roots.
inline mailstore::FolderPtr folderAt(const mailstore::NameSpacePtr &ns, const QString &path)
{
    const QStringList parts = path.split(u'/');
    mailstore::FolderPtr f = ns->Folders()->Item(parts.first());
    for (const QString &p : parts.mid(1))
        f = f->Folders()->Item(p);
    return f;
}

// The number of the kw::PlatformError the call throws; 0 when it throws none.
template <typename F>
long errorNumber(F &&call)
{
    try {
        call();
    } catch (const PlatformError &e) {
        return e.number();
    }
    return 0;
}

// While it lives, file permissions bind this process even when it runs as
// root (as CI does): the effective user and group are "nobody", to whom the
// test's own folder is opened first. ok() is false where the switch is refused.
class AsOrdinaryUser
{
public:
    explicit AsOrdinaryUser(const QString &testFolder)
    {
        if (::geteuid() != 0)
            return;
        ::chmod(QFile::encodeName(testFolder).constData(), 0755);
        m_switched = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
        if (!m_switched)
            back();
    }
    ~AsOrdinaryUser()
    {
        if (m_switched)
            back();
    }
    AsOrdinaryUser(const AsOrdinaryUser &) = delete;
    AsOrdinaryUser &operator=(const AsOrdinaryUser &) = delete;

    bool ok() const { return ::geteuid() != 0; }

private:
    static void back()
    {
        [[maybe_unused]] const int user = ::seteuid(0);
        [[maybe_unused]] const int group = ::setegid(0);
    }
    static constexpr uid_t kNobody = 65534;
    bool m_switched = false;
};

} // namespace kw::test
