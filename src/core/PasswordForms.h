#pragma once

#include <QString>
#include <QVariant>

namespace stayvex {

// The two forms in which the accounts' passwords are stored. Rows of older
// databases hold the scrambled form; every password this program writes is
// the hashed form (an Argon2id string, told apart by its "$argon2id$" prefix).

// Each Windows-1252 byte of the text XOR the one-byte key; applying it twice
// gives the text back.
QString Encrypt(const QString& text, quint8 key);

// A fresh salted Argon2id hash string of the password.
QString hashPassword(const QString& password);

bool isHashedForm(const QString& stored);

// True when the stored value is the hashed form of the typed password, or the
// scrambled form of it (exact, case-sensitive). A null value matches nothing.
bool passwordMatches(const QVariant& stored, const QString& typed, quint8 key);

} // namespace stayvex
