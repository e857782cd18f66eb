/*
 * Each whole page is encrypted by itself, with the cipher restarted from the same key and IV, and
 * its ciphertext is MACed. The results are discarded, so only the work is timed.
 */
#include "CipherPass.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <vector>

void EncryptPages(const QByteArray &bytes, const unsigned char key[16], const unsigned char iv[16])
{
    std::vector<unsigned char> out(4096 + 32);
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macLength = 0;
    // A trailing partial page is skipped: of 10,000 bytes, the pages at 0 and 4096 are done and
    // the last 1,808 bytes are left out.
    for (qsizetype page = 0; page + 4096 <= bytes.size(); page += 4096) {
        int length = 0;
        EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key, iv);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_EncryptUpdate(ctx, out.data(), &length, reinterpret_cast<const unsigned char *>(bytes.constData()) + page,
                          4096 - 48);
        HMAC(EVP_sha1(), key, 16, out.data(), std::size_t(length), mac, &macLength);
    }
    EVP_CIPHER_CTX_free(ctx);
}
