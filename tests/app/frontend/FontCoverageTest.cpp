// The UI's font draws every letter of every language's catalogue as
// itself: no '?' in place of an ã, a ß or an œ.
#include <gtest/gtest.h>

#include <filesystem>
#include <iomanip>
#include <set>
#include <sstream>

#include "app/frontend/gl/TextureLibrary.h"
#include "app/frontend/ui/FontAtlas.h"
#include "platform/text/Catalogue.h"

namespace zuvy::frontend {
namespace {

TEST(FontCoverageTest, EveryLetterOfEveryCatalogueIsInTheFont) {
    TextureLibrary textures("", [](const std::string&) {});
    FontAtlas font(ZUVY_FONT_FILE, textures);
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(ZUVY_SOURCE_DIR) / "assets/lang")) {
        if (entry.path().extension() != ".po") continue;
        ++files;
        const Catalogue c = Catalogue::load(entry.path().string());
        std::set<std::uint32_t> lacking;
        for (const auto& e : c.entries())
            for (std::uint32_t cp : FontAtlas::decodeUtf8(e.translation))
                if (cp != '\n' && !font.covers(cp)) lacking.insert(cp);
        std::ostringstream list;
        for (std::uint32_t cp : lacking)
            list << " U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0') << cp;
        EXPECT_TRUE(lacking.empty()) << entry.path().filename()
                                     << " uses letters the font does not draw:" << list.str();
        EXPECT_TRUE(font.covers(0xE3) && font.covers(0xDF) && font.covers(0x153));  // ã ß œ
    }
    EXPECT_GE(files, 5);
    EXPECT_FALSE(font.covers(0x4E2D));  // a Chinese letter: drawn as '?'
}

}  // namespace
}  // namespace zuvy::frontend
