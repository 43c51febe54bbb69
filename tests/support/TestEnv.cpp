/*
 * Builds each test's world inside one temporary folder. The constructor asserts that the folder is
 * valid before the first member derives a path from it, then wires the settings file, messages and
 * settings and creates the program folder. The other methods read paths, the profile's namespace
 * and the error log out of that folder.
 */
#include "support/TestEnv.h"

#include "support/StoreAccess.h"

#include <QDir>
#include <QFile>

namespace kw::test {
namespace {

QTemporaryDir &checked(QTemporaryDir &dir)
{
    Q_ASSERT(dir.isValid());
    return dir;
}

} // namespace

TestEnv::TestEnv()
    : registry(checked(m_dir).filePath(QStringLiteral("registry.reg")))
    , messages(box, m_dir.filePath(QStringLiteral("home")), &TestEnv::fixedNow)
    , settings(registry, messages)
{
    QDir().mkpath(programFolder());
}

AppPaths TestEnv::paths(const QString &dataFolder) const
{
    return {programFolder(), registryFile(), profileFile(), dataFolder};
}

mailstore::NameSpacePtr TestEnv::ns() const
{
    return openNamespace(profileFile());
}

QString TestEnv::errorLog() const
{
    QFile file(programFolder() + QStringLiteral("/errorlog.txt"));
    // A missing or unreadable log gives an empty string rather than an error.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QDateTime TestEnv::fixedNow()
{
    return QDateTime(QDate(2026, 12, 8), QTime(14, 5, 9));
}

} // namespace kw::test
