#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace zuvy::frontend {

// Sums up what a frame hands to GL (instances, quads, matrices) in 64 bits,
// so that a frame that would draw exactly the last picture again can be
// left out: two equal fingerprints mean, but for a collision no one would
// see for one frame, the same picture.
class DrawFingerprint {
public:
    void addBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            mix(word);
        }
        std::uint64_t tail = 0;
        if (i < size) {
            std::memcpy(&tail, bytes + i, size - i);
            mix(tail ^ (static_cast<std::uint64_t>(size - i) << 56));
        }
        mix(size);
    }
    template <class T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        addBytes(&value, sizeof value);
    }
    template <class T>
    void add(const std::vector<T>& values) {
        static_assert(std::is_trivially_copyable_v<T>);
        addBytes(values.data(), values.size() * sizeof(T));
    }
    std::uint64_t value() const { return state_; }

private:
    void mix(std::uint64_t word) {
        // A multiply-rotate step: every input bit reaches every output bit
        // within a few words, at a cost far below the drawing it stands for.
        state_ = (state_ ^ word) * 0x9e3779b97f4a7c15ull;
        state_ ^= state_ >> 29;
    }
    std::uint64_t state_ = 0xcbf29ce484222325ull;
};

}  // namespace zuvy::frontend
