#pragma once

#include <QByteArray>
#include <QString>

// Overwrites a secret (a password, a key) in memory before it is dropped, so that it does not
// linger in freed memory. The text is empty afterwards. Another object that shares the data
// keeps its own copy: each holder wipes its own.
void WipeSecret(QString &secret);
void WipeSecret(QByteArray &secret);
