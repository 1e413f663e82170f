#include "vuz/picture/Pcx.h"

namespace vuz {

namespace {

// The file's bytes, with every byte past the end reading as 0.
class ZeroPaddedReader {
public:
    explicit ZeroPaddedReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint8_t At(size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0; }
    int32_t Int16At(size_t offset) const {
        const auto raw = static_cast<uint16_t>(At(offset) | (At(offset + 1) << 8));
        return static_cast<int16_t>(raw);
    }

private:
    std::span<const uint8_t> bytes_;
};

bool Fail(PcxError reason, PcxError* error) {
    if (error) *error = reason;
    return false;
}

}  // namespace

const char* PcxErrorText(PcxError error) {
    switch (error) {
        case PcxError::None:
            return "no error";
        case PcxError::Version:
            return "not a version 5 PCX file";
        case PcxError::Size:
            return "picture size out of range";
        case PcxError::PaletteMarker:
            return "no 256-colour palette at the end of the file";
        case PcxError::RunPastEnd:
            return "a run goes past the last pixel";
    }
    return "unknown error";
}

bool LoadPCX(std::span<const uint8_t> bytes, PCXPicture& picture, PcxError* error) {
    if (error) *error = PcxError::None;
    const ZeroPaddedReader file(bytes);
    if (file.At(kPcxVersionOffset) != kPcxVersion) return Fail(PcxError::Version, error);

    // Sizes from 16-bit fields, computed wide; the 16-bit limit on the pixel count also
    // bounds what is allocated below to 32 KiB.
    const int32_t width = file.Int16At(kPcxXmaxOffset) - file.Int16At(kPcxXminOffset) + 1;
    const int32_t height = file.Int16At(kPcxYmaxOffset) - file.Int16At(kPcxYminOffset) + 1;
    if (width < 1 || height < 1 || int64_t{width} * height > kMaxPcxPixels)
        return Fail(PcxError::Size, error);

    // The byte just before the last 768 bytes marks the 256-colour palette.
    if (bytes.size() < kPcxPaletteSize + 1 ||
        bytes[bytes.size() - kPcxPaletteSize - 1] != kPcxPaletteMarker)
        return Fail(PcxError::PaletteMarker, error);

    const auto total = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> pixels(total, 0);
    size_t at = kPcxHeaderSize;
    size_t stored = 0;  // the next pixel in row-major order; rows follow on from each other
    while (stored < total) {
        const uint8_t code = file.At(at++);
        size_t count = 1;
        uint8_t value = code;
        if (code >= 0xC0) {
            // The two top bits mark a run; the low six bits count it (0..63).
            count = code & 0x3Fu;
            value = file.At(at++);
        }
        if (count > total - stored) return Fail(PcxError::RunPastEnd, error);
        for (size_t i = 0; i < count; ++i) pixels[stored++] = value;
    }

    picture.PCXPixels = std::move(pixels);
    picture.PCXWidth = width;
    picture.PCXHeight = height;
    return true;
}

bool LoadPCX(std::string_view bytes, PCXPicture& picture, PcxError* error) {
    return LoadPCX(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
        picture, error);
}

}  // namespace vuz
