// Every folder of the tree includes only folders of its own layer or below.
#include "layers/layer_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace ztx::layers;

namespace {

std::string describe(const std::vector<Finding>& findings)
{
    std::ostringstream out;
    for (const Finding& f : findings)
        out << f.file << ":" << f.line << ": " << f.text << "\n";
    return out.str();
}

bool has(const std::vector<Finding>& findings, const std::string& file, int line, const std::string& part)
{
    return std::any_of(findings.begin(), findings.end(), [&](const Finding& f) {
        return f.file == file && f.line == line && f.text.find(part) != std::string::npos;
    });
}

} // namespace

TEST(Layers, TheTreeIncludesNothingFromAbove)
{
    const fs::path root = ZTX_SOURCE_DIR;
    const LayerOrder order = readLayerOrder(root / "cmake/layers.txt");
    ASSERT_TRUE(order.errors.empty()) << order.errors.front();
    ASSERT_GE(order.layers.size(), 10u);
    const auto findings = checkTree(root, order, {"src", "tools", "bench"}, {"src", "tools", "tests"});
    EXPECT_TRUE(findings.empty()) << describe(findings);
}

TEST(Layers, TheFixtureShowsEveryKindOfFault)
{
    const fs::path root = fs::path(ZTX_TEST_DATA) / "layers";
    const LayerOrder order = readLayerOrder(root / "layers.txt");
    ASSERT_TRUE(order.errors.empty());
    const auto findings = checkTree(root, order, {"src"}, {"src"});
    const std::string all = describe(findings);
    // An include that goes up, named by file, line and both layers.
    EXPECT_TRUE(has(findings, "src/low/lower.h", 2, "layer src/high, which stands above its own layer src/low")) << all;
    // A window header taken by a file outside a gui folder.
    EXPECT_TRUE(has(findings, "src/low/plain.h", 2, "takes no window header")) << all;
    // An include that resolves nowhere, and a file outside every layer.
    EXPECT_TRUE(has(findings, "src/high/upper.h", 3, "cannot place the include \"low/no_such.h\"")) << all;
    EXPECT_TRUE(has(findings, "src/stray/lost.h", 0, "no layer holds this file")) << all;
    // A gui folder of a lower layer is below the upper layer: allowed.
    EXPECT_FALSE(has(findings, "src/high/gui/window.cpp", 1, "")) << all;
    EXPECT_EQ(findings.size(), 4u) << all;
}

TEST(Layers, PlacementOfGuiFolders)
{
    LayerOrder order;
    order.layers = {{"src/a", "a"}, {"src/b", "b"}, {"src/a/gui", "a's windows"}, {"src/c", "c"}};
    EXPECT_EQ(place(order, "src/a/x.h").rank, 0);
    EXPECT_EQ(place(order, "src/b/gui/x.h").rank, 1.5);
    EXPECT_EQ(place(order, "src/a/gui/x.h").rank, 2);
    EXPECT_TRUE(place(order, "src/a/gui/x.h").gui);
    EXPECT_EQ(place(order, "src/ab/x.h").layer, -1);
    EXPECT_EQ(place(order, "src/c").layer, 3);
}

TEST(Layers, TheLayerFileItselfIsChecked)
{
    const fs::path dir = fs::temp_directory_path() / "ztx_layers_file_test";
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "layers.txt");
        out << "src/a  first\nsrc/b\nsrc/a  again\n";
    }
    const LayerOrder order = readLayerOrder(dir / "layers.txt");
    ASSERT_EQ(order.errors.size(), 2u);
    EXPECT_NE(order.errors[0].find("src/b says nothing"), std::string::npos);
    EXPECT_NE(order.errors[1].find("src/a is declared twice"), std::string::npos);
    EXPECT_FALSE(readLayerOrder(dir / "missing.txt").errors.empty());
    fs::remove_all(dir);
}
