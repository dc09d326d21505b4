#include "layers/layer_check.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace ztx::layers {

namespace {

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool hasPrefixPath(const std::string& path, const std::string& prefix)
{
    if (path == prefix)
        return true;
    return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 && path[prefix.size()] == '/';
}

bool inGuiFolder(const std::string& path)
{
    std::stringstream ss(path);
    std::string part;
    std::vector<std::string> parts;
    while (std::getline(ss, part, '/'))
        parts.push_back(part);
    // The last part is the file's own name.
    for (size_t i = 0; i + 1 < parts.size(); ++i)
        if (parts[i] == "gui")
            return true;
    return false;
}

std::string relativeTo(const fs::path& p, const fs::path& root)
{
    return fs::path(p).lexically_normal().lexically_relative(root.lexically_normal()).generic_string();
}

} // namespace

LayerOrder readLayerOrder(const fs::path& file)
{
    LayerOrder order;
    std::ifstream in(file);
    if (!in) {
        order.errors.push_back("cannot read the layer file " + file.string());
        return order;
    }
    std::set<std::string> seen;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const auto hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        line = trim(line);
        if (line.empty())
            continue;
        const auto gap = line.find_first_of(" \t");
        Layer layer;
        layer.path = line.substr(0, gap);
        layer.description = gap == std::string::npos ? std::string() : trim(line.substr(gap));
        if (layer.description.empty())
            order.errors.push_back(file.string() + ":" + std::to_string(number) + ": layer " + layer.path
                                   + " says nothing of what it holds");
        if (!seen.insert(layer.path).second)
            order.errors.push_back(file.string() + ":" + std::to_string(number) + ": layer " + layer.path
                                   + " is declared twice");
        order.layers.push_back(layer);
    }
    return order;
}

Placement place(const LayerOrder& order, const std::string& path)
{
    Placement p;
    p.gui = inGuiFolder(path);
    size_t best = 0;
    for (size_t i = 0; i < order.layers.size(); ++i) {
        const std::string& lp = order.layers[i].path;
        if (hasPrefixPath(path, lp) && lp.size() > best) {
            best = lp.size();
            p.layer = int(i);
        }
    }
    if (p.layer < 0)
        return p;
    p.rank = p.layer;
    // A program's own files (main.cpp, the benchmarks, the tools) take what
    // they link, windows too; the libraries' folders are what src/ holds.
    const std::string& lp = order.layers[size_t(p.layer)].path;
    if ((lp.size() > 4 && lp.compare(lp.size() - 4, 4, ".cpp") == 0) || lp.rfind("src/", 0) != 0)
        p.gui = true;
    // A gui/ folder below the layer's own path without a line of its own.
    const std::string rest = path.size() > best ? path.substr(best + 1) : std::string();
    if (p.gui && !inGuiFolder(order.layers[size_t(p.layer)].path + "/x") && inGuiFolder(rest))
        p.rank += 0.5;
    return p;
}

std::string layerName(const LayerOrder& order, const Placement& p)
{
    if (p.layer < 0)
        return "(no layer)";
    const std::string& name = order.layers[size_t(p.layer)].path;
    if (p.rank != double(p.layer))
        return name + " (gui)";
    return name;
}

std::vector<Finding> checkTree(const fs::path& root, const LayerOrder& order,
                               const std::vector<std::string>& scannedFolders,
                               const std::vector<std::string>& includeRoots)
{
    std::vector<Finding> findings;
    static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<fs::path> files;
    for (const std::string& folder : scannedFolders) {
        const fs::path dir = root / folder;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) {
            findings.push_back({folder, 0, "the folder to scan does not exist"});
            continue;
        }
        for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (ec)
                break;
            const auto ext = it->path().extension();
            if (it->is_regular_file() && (ext == ".h" || ext == ".cpp"))
                files.push_back(it->path());
        }
        if (ec)
            findings.push_back({folder, 0, "cannot list the folder: " + ec.message()});
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string rel = relativeTo(file, root);
        const Placement from = place(order, rel);
        if (from.layer < 0) {
            findings.push_back({rel, 0, "no layer holds this file"});
            continue;
        }
        std::ifstream in(file);
        if (!in) {
            findings.push_back({rel, 0, "cannot read the file"});
            continue;
        }
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::smatch m;
            if (!std::regex_search(line, m, includeLine))
                continue;
            const std::string name = m[1];
            fs::path target;
            std::error_code ec;
            if (fs::is_regular_file(file.parent_path() / name, ec))
                target = file.parent_path() / name;
            for (const std::string& r : includeRoots)
                if (target.empty() && fs::is_regular_file(root / r / name, ec))
                    target = root / r / name;
            if (target.empty()) {
                findings.push_back({rel, number, "cannot place the include \"" + name + "\""});
                continue;
            }
            const std::string targetRel = relativeTo(target, root);
            const Placement to = place(order, targetRel);
            if (to.layer < 0) {
                findings.push_back({rel, number, "includes \"" + name + "\", which no layer holds"});
            } else if (to.gui && !from.gui) {
                findings.push_back({rel, number,
                                    "includes \"" + name + "\" of " + layerName(order, to)
                                        + ": a file outside a gui folder takes no window header"});
            } else if (to.rank > from.rank) {
                findings.push_back({rel, number,
                                    "includes \"" + name + "\" of layer " + layerName(order, to)
                                        + ", which stands above its own layer " + layerName(order, from)});
            }
        }
    }
    return findings;
}

} // namespace ztx::layers
