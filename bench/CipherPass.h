#pragma once

#include <QByteArray>

// The codec's least work on a file's pages: each 4096-byte page without its 48 reserved bytes
// encrypted with AES-128-CBC and the result authenticated with HMAC-SHA1. The floor that every
// encryption case of the benchmark is held against.
void EncryptPages(const QByteArray &bytes, const unsigned char key[16], const unsigned char iv[16]);
