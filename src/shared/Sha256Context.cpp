#include "shared/Sha256Context.h"

// The low-level digest functions keep the context a plain value on the
// caller's stack, which the program relies on.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

#include <new>

namespace {

SHA256_CTX* Context(unsigned char* storage)
{
    return std::launder(reinterpret_cast<SHA256_CTX*>(storage));
}

} // namespace

Sha256Context::Sha256Context()
{
    static_assert(sizeof(SHA256_CTX) <= sizeof m_context && alignof(SHA256_CTX) <= 8);
    SHA256_Init(new (m_context) SHA256_CTX);
}

void Sha256Context::Update(const void* data, int len)
{
    if (data == nullptr || len <= 0)
        return;
    SHA256_Update(Context(m_context), data, std::size_t(len));
}

void Sha256Context::Final(BYTE out[32])
{
    SHA256_Final(out, Context(m_context));
}
