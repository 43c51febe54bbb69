#pragma once

#include <QString>

// What the user reads when the profile file cannot be used: in German, naming
// the file or folder and what is wrong with it. The library's own text
// (SQLite's, the system's) is the error's detail, which only the error log
// shows. Each throws kw::PlatformError.
namespace kw::mailstore::profileerror {

// Another program holds the profile's write lock longer than the store waits.
[[noreturn]] void inUse(const QString &path, const QString &detail);
// A write was refused: the file, its folder or its disk is read-only.
[[noreturn]] void readOnly(const QString &path, const QString &detail);
// An existing profile cannot be opened or read.
[[noreturn]] void cannotOpen(const QString &path, const QString &detail);
// A missing profile cannot be made: `systemError` is the errno of making
// the file (or 0 when its folder could not be made).
[[noreturn]] void cannotCreate(const QString &path, int systemError, const QString &detail);
// The file is there but is no profile (another format, empty, a folder).
[[noreturn]] void notAProfile(const QString &path, const QString &why);

} // namespace kw::mailstore::profileerror
