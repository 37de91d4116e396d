#pragma once

#include <string>

namespace tizzo::assets {

// Draws every picture of the manifest under outDir with up to `jobs` threads.
// Throws std::runtime_error when a manifest picture has no painter or cannot be written.
void writePictures(const std::string& outDir, unsigned jobs);

// Writes one PNG with every manifest picture found under outDir as a labelled thumbnail.
void writeContactSheet(const std::string& outDir, const std::string& sheetPath);

}  // namespace tizzo::assets
