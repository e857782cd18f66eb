#include "core/safety/SecretWipe.h"

#include <string.h>

void WipeSecret(QString &secret)
{
    // data() detaches a shared text: only this holder's copy is overwritten.
    if (!secret.isEmpty())
        explicit_bzero(secret.data(), std::size_t(secret.size()) * sizeof(QChar));
    secret = QString();
}

void WipeSecret(QByteArray &secret)
{
    if (!secret.isEmpty())
        explicit_bzero(secret.data(), std::size_t(secret.size()));
    secret = QByteArray();
}
