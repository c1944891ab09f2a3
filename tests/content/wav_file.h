/*
 * Parses the file once in the constructor, walking its chunks until the first data chunk, and the
 * const methods then measure the stored samples. Levels are fractions of full scale that Db turns
 * into decibels. A failed parse does not throw: it sets error and leaves samples empty, so the
 * measures still return, but only zero or minus infinity. Check error before reading anything into
 * them.
 */
#pragma once
// Reads a packaged WAV whole, as a listener would judge it: its format fields and its 16-bit samples.
// Only what the content promises is accepted (plain PCM); anything else leaves `error` saying why.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace contenttest {

class WavFile {
public:
    std::string error;  // empty when the file was read
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;

    explicit WavFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), {}};
        if (b.size() < 12 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) {
            error = "not a RIFF WAVE file";
            return;
        }
        bool haveFormat = false;
        for (size_t at = 12; at + 8 <= b.size();) {
            const std::uint32_t size = Le32(b, at + 4);
            const size_t body = at + 8;
            if (body + size > b.size()) {
                error = "chunk runs past the end of the file";
                return;
            }
            // The size test keeps the field reads, which reach body + 15, inside this chunk.
            if (Tag(b, at, "fmt ") && size >= 16) {
                format = Le16(b, body);
                channels = Le16(b, body + 2);
                rate = static_cast<int>(Le32(b, body + 4));
                bits = Le16(b, body + 14);
                haveFormat = true;
            } else if (Tag(b, at, "data")) {
                // The format must come first, because the samples are decoded on the spot and the
                // walk ends here.
                if (!haveFormat || format != 1 || bits != 16) {
                    error = "data before a 16-bit PCM format chunk";
                    return;
                }
                // An odd last byte is dropped: a size of 5 gives two samples.
                for (size_t i = body; i + 1 < body + size; i += 2)
                    samples.push_back(static_cast<std::int16_t>(Le16(b, i)));
                return;
            }
            // RIFF pads odd chunks to an even length: a body at 20 with size 5 puts the next
            // header at 26.
            at = body + size + (size & 1);
        }
        error = "no data chunk";
    }

    double Seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
    static double Db(double v) { return v > 0 ? 20.0 * std::log10(v) : -INFINITY; }
    // Converting to double before abs lets -32768 give exactly 1.0.
    static double Level(std::int16_t s) { return std::abs(static_cast<double>(s)) / 32768.0; }

    double PeakDb() const {
        double peak = 0;
        for (auto s : samples) peak = std::max(peak, Level(s));
        return Db(peak);
    }
    double RmsDb() const {
        double sum = 0;
        for (auto s : samples) sum += Level(s) * Level(s);
        return samples.empty() ? -INFINITY : Db(std::sqrt(sum / static_cast<double>(samples.size())));
    }
    // Seconds before the first sample, and after the last one, that reach `db`.
    double LeadBelow(double db) const { return Run(db, false); }
    double TailBelow(double db) const { return Run(db, true); }
    // The largest step between neighbouring samples, and the step from the last sample back to the first.
    int LargestStep() const {
        int step = 0;
        for (size_t i = 1; i < samples.size(); ++i) step = std::max(step, std::abs(samples[i] - samples[i - 1]));
        return step;
    }
    int WrapStep() const { return samples.empty() ? 0 : std::abs(samples.front() - samples.back()); }

private:
    // Counts samples from one end until one reaches the threshold. At -60 dB the floor is 0.001,
    // so values up to 32 either way count as quiet; 441 of them at 22050 Hz make 0.02 s. A clip
    // that never reaches it yields its whole length.
    double Run(double db, bool fromEnd) const {
        const double floor = std::pow(10.0, db / 20.0);
        size_t n = 0;
        while (n < samples.size() && Level(samples[fromEnd ? samples.size() - 1 - n : n]) < floor) ++n;
        return rate > 0 ? static_cast<double>(n) / rate : 0.0;
    }
    static bool Tag(const std::vector<unsigned char>& b, size_t at, const char* tag) {
        return b.size() >= at + 4 && std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Does no bounds check; callers make sure both bytes exist.
    static std::uint16_t Le16(const std::vector<unsigned char>& b, size_t at) {
        return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
    }
    static std::uint32_t Le32(const std::vector<unsigned char>& b, size_t at) {
        return Le16(b, at) | (static_cast<std::uint32_t>(Le16(b, at + 2)) << 16);
    }
};

}  // namespace contenttest
