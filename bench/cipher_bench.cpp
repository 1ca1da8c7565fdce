// Throughput of our SHA-1 and Blowfish beside OpenSSL's, in the same process and run.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <openssl/blowfish.h>
#include <openssl/evp.h>
#include <random>
#include <vector>

#include "cipher/Blowfish.h"
#include "cipher/SHA1.h"
#include "cipher/SHA1Compress.h"

namespace {

// The fixed seed 42 makes every benchmark work on the same bytes in every run, so our code and
// OpenSSL's see identical input.
std::vector<std::uint8_t> randomBytes(std::size_t n) {
    std::mt19937 rng(42);
    std::vector<std::uint8_t> out(n);
    for (auto& b : out) {
        b = static_cast<std::uint8_t>(rng());
    }
    return out;
}

// One 20-byte key, 160 bits, is given to both Blowfish key schedules so they do the same work.
const std::array<std::uint8_t, 20> kKey = {0xB1, 0xAE, 0x91, 0x42, 0x61, 0xFD, 0x68,
                                           0x98, 0x85, 0x40, 0x1F, 0x2A, 0x97, 0x47,
                                           0x03, 0xA0, 0x4B, 0xC6, 0x13, 0x42};

void Sha1Ours(benchmark::State& state) {
    const auto data = randomBytes(static_cast<std::size_t>(state.range(0)));
    TSHA1 hash;
    std::array<std::uint8_t, 20> digest{};
    for (auto _ : state) {
        // Each iteration hashes the whole buffer from a fresh Init through Final.
        hash.Init();
        hash.Update(data.data(), data.size());
        hash.Final(digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    // The label names the path that usesShaExtensions reports, so a result can be read against the
    // machine it ran on.
    state.SetLabel(cipher::sha1::usesShaExtensions() ? "sha-ext" : "portable");
}

void Sha1OursPortable(benchmark::State& state) {
    const auto data = randomBytes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // Only the compression runs here, from SHA-1's initial state over size / 64 whole blocks
        // with no finalisation; 1 MiB gives 16384 blocks.
        std::uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
        cipher::sha1::compressPortable(h, data.data(), data.size() / 64);
        benchmark::DoNotOptimize(h);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void Sha1OpenSsl(benchmark::State& state) {
    const auto data = randomBytes(static_cast<std::size_t>(state.range(0)));
    // One context serves all iterations and is reinitialised in each, so its allocation stays
    // outside the timing.
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_DigestInit_ex(ctx, EVP_sha1(), nullptr);
        EVP_DigestUpdate(ctx, data.data(), data.size());
        EVP_DigestFinal_ex(ctx, digest.data(), &length);
        benchmark::DoNotOptimize(digest);
    }
    EVP_MD_CTX_free(ctx);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BlowfishCbcOurs(benchmark::State& state) {
    auto data = randomBytes(static_cast<std::size_t>(state.range(0)));
    TBlowfish bf;
    bf.Init(kKey, 160);
    for (auto _ : state) {
        // The buffer is encrypted in place, so each iteration encrypts the previous ciphertext;
        // ClobberMemory keeps the writes from being optimised away.
        bf.EncryptCBC(data.data(), data.data(), data.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BlowfishCbcOpenSsl(benchmark::State& state) {
    auto data = randomBytes(static_cast<std::size_t>(state.range(0)));
    BF_KEY key;
    BF_set_key(&key, static_cast<int>(kKey.size()), kKey.data());
    std::array<unsigned char, 8> iv{};
    for (auto _ : state) {
        // OpenSSL writes the last ciphertext block back into iv, so the chain continues across
        // iterations.
        BF_cbc_encrypt(data.data(), data.data(), static_cast<long>(data.size()), &key, iv.data(),
                       BF_ENCRYPT);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Times the key schedule alone. No bytes are reported, so the result is the time per setup.
void BlowfishKeyOurs(benchmark::State& state) {
    TBlowfish bf;
    for (auto _ : state) {
        bf.Init(kKey, 160);
        benchmark::ClobberMemory();
    }
}

void BlowfishKeyOpenSsl(benchmark::State& state) {
    BF_KEY key;
    for (auto _ : state) {
        BF_set_key(&key, static_cast<int>(kKey.size()), kKey.data());
        benchmark::DoNotOptimize(key);
    }
}

}  // namespace

// Inputs are 8 KiB and 1 MiB; the bytes processed turn the timings into throughput.
BENCHMARK(Sha1Ours)->Arg(8 << 10)->Arg(1 << 20);
BENCHMARK(Sha1OpenSsl)->Arg(8 << 10)->Arg(1 << 20);
BENCHMARK(Sha1OursPortable)->Arg(1 << 20);
BENCHMARK(BlowfishCbcOurs)->Arg(8 << 10)->Arg(1 << 20);
BENCHMARK(BlowfishCbcOpenSsl)->Arg(8 << 10)->Arg(1 << 20);
BENCHMARK(BlowfishKeyOurs);
BENCHMARK(BlowfishKeyOpenSsl);

// The portable compression runs on the 1 MiB input only.
BENCHMARK_MAIN();
