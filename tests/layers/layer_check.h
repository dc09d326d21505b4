// Reads the declared order of layers and every quoted include of a tree,
// and names each include that reaches a layer below the file's own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ztx::layers {

struct Layer
{
    std::string path; // relative to the tree's root, e.g. "src/measure"
    std::string description;
};

struct LayerOrder
{
    std::vector<Layer> layers; // bottom first
    std::vector<std::string> errors;
};

// The layer file: one layer a line, "<path> <what it holds>", "#" starts a
// comment. A line without a description, or a path given twice, is an error.
LayerOrder readLayerOrder(const std::filesystem::path& file);

// Where a file stands: the index of its layer (longest matching path), and
// whether it lies in a gui/ folder. A gui/ folder without a line of its own
// ranks just above its folder. rank is -1 for a file no layer holds.
struct Placement
{
    int layer = -1;
    bool gui = false;
    double rank = -1;
};
Placement place(const LayerOrder& order, const std::string& relativePath);

struct Finding
{
    std::string file; // relative to the root
    int line = 0;
    std::string text; // what is wrong, naming both layers
};

// Every "#include \"...\"" of the files below the given folders of root
// (".h" and ".cpp"). An include is looked up beside the including file, then
// below each of the include roots; one that is found nowhere, a file that
// cannot be read, and a file that no layer holds are findings too.
std::vector<Finding> checkTree(const std::filesystem::path& root, const LayerOrder& order,
                               const std::vector<std::string>& scannedFolders,
                               const std::vector<std::string>& includeRoots);

std::string layerName(const LayerOrder& order, const Placement& p);

} // namespace ztx::layers
