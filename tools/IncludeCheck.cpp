// Checks that every #include "module/..." in the source tree follows the layer map:
//   include_check --layers build/layers.txt --root SOURCE_DIR [--expect FILE]
// layers.txt (written by CMake from the qv_module calls) has lines
//   module client: platform graphics          the modules client uses directly
//   rooms client: util xml:util net:util ...   its subfolders and what each may include
// A file may include its own module (within its room's rule), the modules below it (transitively),
// and testing/ when it is a test (*Test.cpp) or a test-support header (*TestSupport.h). A header
// outside a qt/ folder includes no Qt header and nothing of a qt/ folder.
// Without --expect it lists every violation as "path:line: text" and exits 1 when there is one.
// With --expect it exits 0 only when the violations found are exactly the "path:line" lines of FILE
// (the checker's own test on a fixture tree).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct LayerMap {
    std::map<std::string, std::set<std::string>> direct;  // module -> modules
    std::map<std::string, std::map<std::string, std::set<std::string>>> rooms;  // module -> room -> rooms

    std::set<std::string> closure(const std::string& module) const
    {
        std::set<std::string> seen;
        std::vector<std::string> todo { module };
        while (!todo.empty()) {
            auto current = todo.back();
            todo.pop_back();
            auto found = direct.find(current);
            if (found == direct.end()) continue;
            for (const auto& dep : found->second)
                if (seen.insert(dep).second) todo.push_back(dep);
        }
        return seen;
    }
};

std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

bool readLayers(const fs::path& path, LayerMap& map)
{
    std::ifstream in(path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        auto head = words(line.substr(0, colon));
        if (head.size() != 2) continue;
        auto rest = words(line.substr(colon + 1));
        if (head[0] == "module") {
            map.direct[head[1]].insert(rest.begin(), rest.end());
        } else if (head[0] == "rooms") {
            auto& rooms = map.rooms[head[1]];
            for (const auto& entry : rest) {
                auto sep = entry.find(':');
                auto& allowed = rooms[entry.substr(0, sep)];
                if (sep == std::string::npos) continue;
                std::string list = entry.substr(sep + 1);
                std::replace(list.begin(), list.end(), ',', ' ');
                for (const auto& other : words(list))
                    allowed.insert(other);
            }
        }
    }
    return true;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::vector<std::string> components(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// The reason the include breaks the map, or "" when it is allowed.
std::string judge(const LayerMap& map, const std::vector<std::string>& file, const std::string& target, bool quoted)
{
    const std::string& module = file.front();
    const std::string& name = file.back();
    bool isHeader = endsWith(name, ".h");
    bool inQt = std::find(file.begin(), file.end() - 1, "qt") != file.end() - 1;
    auto parts = components(target);

    if (!quoted) {
        bool qtHeader = !target.empty() && target[0] == 'Q';
        if (isHeader && !inQt && qtHeader) return "a Qt header outside a qt/ folder";
        return "";
    }
    if (parts.size() < 2 || !map.direct.count(parts.front())) return "";  // not a module path (a third-party header)
    if (isHeader && !inQt && std::find(parts.begin(), parts.end() - 1, "qt") != parts.end() - 1)
        return "a qt/ header included by a header outside a qt/ folder";

    const std::string& other = parts.front();
    if (other == "testing") {
        bool testCode = endsWith(name, "Test.cpp") || endsWith(name, "TestSupport.h");
        if (module == "testing" || testCode) return "";
        return "testing/ included by production code (only *Test.cpp and *TestSupport.h may)";
    }
    if (other != module) {
        if (map.closure(module).count(other)) return "";
        return module + "/ may not include " + other + "/";
    }

    auto roomsOfModule = map.rooms.find(module);
    if (roomsOfModule == map.rooms.end()) return "";
    const auto& rooms = roomsOfModule->second;
    if (file.size() < 3 || !rooms.count(file[1])) return "a file of " + module + "/ outside its rooms";
    const std::string& room = file[1];
    if (parts.size() < 3 || !rooms.count(parts[1])) return "an include of " + module + "/ outside its rooms";
    const std::string& targetRoom = parts[1];
    if (targetRoom == room || rooms.at(room).count(targetRoom)) return "";
    return module + "/" + room + "/ may not include " + module + "/" + targetRoom + "/";
}

}  // namespace

int main(int argc, char** argv)
{
    fs::path layers, root, expect;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--layers")
            layers = argv[i + 1];
        else if (flag == "--root")
            root = argv[i + 1];
        else if (flag == "--expect")
            expect = argv[i + 1];
    }
    LayerMap map;
    if (layers.empty() || root.empty() || !readLayers(layers, map)) {
        std::fprintf(stderr, "usage: include_check --layers FILE --root DIR [--expect FILE]\n");
        return 2;
    }

    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<std::string> found;
    size_t filesRead = 0;
    for (const auto& [module, deps] : map.direct) {
        fs::path dir = root / module;
        if (!fs::is_directory(dir)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& path : files) {
            ++filesRead;
            std::string relative = fs::relative(path, root).generic_string();
            auto fileParts = components(relative);
            std::ifstream in(path);
            size_t lineNumber = 0;
            for (std::string line; std::getline(in, line);) {
                ++lineNumber;
                std::smatch match;
                if (!std::regex_search(line, match, includeLine)) continue;
                auto why = judge(map, fileParts, match[2].str(), match[1].str() == "\"");
                if (!why.empty())
                    found.push_back(relative + ":" + std::to_string(lineNumber) + ": " + line + "  (" + why + ")");
            }
        }
    }

    if (!expect.empty()) {
        std::set<std::string> wanted, got;
        std::ifstream in(expect);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) wanted.insert(line);
        for (const auto& violation : found)
            got.insert(violation.substr(0, violation.find(": ")));
        for (const auto& violation : found)
            std::printf("%s\n", violation.c_str());
        if (wanted == got) {
            std::printf("include check: the %zu planted violations were found, nothing else\n", wanted.size());
            return 0;
        }
        for (const auto& w : wanted)
            if (!got.count(w)) std::printf("missed: %s\n", w.c_str());
        for (const auto& g : got)
            if (!wanted.count(g)) std::printf("unexpected: %s\n", g.c_str());
        return 1;
    }

    for (const auto& violation : found)
        std::printf("%s\n", violation.c_str());
    std::printf("include check: %zu files, %zu includes outside the layer map\n", filesRead, found.size());
    return found.empty() ? 0 : 1;
}
