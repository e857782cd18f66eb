#pragma once

#include <QString>

class TFDSQLiteSecurity;

// The three operations on the database file's encryption. Each takes the password without the
// codec prefix, does nothing when no file exists at the path and swallows every error of the
// security component, reporting it as false (or the empty state).

// Encrypts the plain file in place with the password.
bool EncryptDatabase(TFDSQLiteSecurity &security, const QString &fileName, const QString &password);
// Decrypts the encrypted file in place with the password.
bool DecryptDatabase(TFDSQLiteSecurity &security, const QString &fileName, const QString &password);
// "<unencrypted>" for a plain file, other text for an encrypted one, empty when the check failed.
QString GetEncryptionState(TFDSQLiteSecurity &security, const QString &fileName,
                           const QString &password);
