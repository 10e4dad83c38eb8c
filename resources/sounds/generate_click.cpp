// Writes the game's default move sound: a short, soft wooden click, as a 16-bit mono
// PCM WAV file. Generated at build time so that no recorded sample is shipped.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;
constexpr double kSeconds = 0.045;

void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// Two damped partials and a very short noise burst at the start give a "tock".
std::vector<std::int16_t> clickSamples() {
    const int n = static_cast<int>(kSampleRate * kSeconds);
    std::vector<std::int16_t> samples(n);
    std::uint32_t noise = 22222;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double body = 0.6 * std::sin(2 * std::numbers::pi * 1150 * t) * std::exp(-t * 140) +
                            0.3 * std::sin(2 * std::numbers::pi * 2450 * t) * std::exp(-t * 220);
        noise = noise * 1664525u + 1013904223u;
        const double burst = (static_cast<double>(noise >> 16) / 32768.0 - 1.0) * std::exp(-t * 1500) * 0.25;
        samples[i] = static_cast<std::int16_t>(std::lround((body + burst) * 0.7 * 32767));
    }
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.wav\n", argv[0]);
        return 2;
    }
    const std::vector<std::int16_t> samples = clickSamples();
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::ofstream out(argv[1], std::ios::binary);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kSampleRate);
    put32(out, kSampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    return out ? 0 : 1;
}
