#pragma once
// The workstation's login password. It is kept as a salted, deliberately slow
// hash (Argon2id), never as text that can be turned back into the password;
// an empty stored value means the workstation has no password.
#include <QString>

namespace login {

// What the doctor typed, as it is compared: full-width characters made
// half-width, every space removed.
QString passwordInput(const QString &typed);

// The value to store for `password`: empty for an empty password, otherwise
// the hash string. Empty as well if hashing fails (out of memory), with `ok`
// false.
QString hashPassword(const QString &password, bool *ok = nullptr);

// Whether `entered` (already normalised) is the password stored as `stored`.
// A stored value that is not a hash of ours matches nothing.
bool passwordMatches(const QString &stored, const QString &entered);

} // namespace login
