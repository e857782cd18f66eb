/*
 * Gives callers the security component's three operations without exceptions. Each one sets the
 * file and the prefixed codec password through Prepare, runs the component's call, and wipes the
 * password again however the call ends. A std::exception becomes false or an empty state.
 */
#include "core/safety/Unit_Encrypted.h"

#include "core/safety/SQLiteSecurity.h"
#include "core/safety/SecretWipe.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <exception>

namespace {

// Points the component at the file with the codec password ("aes-128:" selects AES-128).
bool Prepare(TFDSQLiteSecurity &security, const QString &fileName, const QString &password)
{
    // A missing path or a folder stops here, before Database or Password is touched.
    if (!QFileInfo(fileName).isFile())
        return false;
    security.Database = fileName;
    security.Password = QStringLiteral("aes-128:") + password;
    return true;
}

} // namespace

bool EncryptDatabase(TFDSQLiteSecurity &security, const QString &fileName, const QString &password)
{
    if (!Prepare(security, fileName, password))
        return false;
    // The guard runs on return and while an exception unwinds, so the prefixed password never
    // stays in the component after the call.
    const auto wipe = qScopeGuard([&security] { WipeSecret(security.Password); });
    try {
        security.SetPassword();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool DecryptDatabase(TFDSQLiteSecurity &security, const QString &fileName, const QString &password)
{
    if (!Prepare(security, fileName, password))
        return false;
    const auto wipe = qScopeGuard([&security] { WipeSecret(security.Password); });
    try {
        security.RemovePassword();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QString GetEncryptionState(TFDSQLiteSecurity &security, const QString &fileName,
                           const QString &password)
{
    // A missing file gives the same empty result as a failed check.
    if (!Prepare(security, fileName, password))
        return QString();
    const auto wipe = qScopeGuard([&security] { WipeSecret(security.Password); });
    try {
        return security.CheckEncryption();
    } catch (const std::exception &) {
        return QString();
    }
}
