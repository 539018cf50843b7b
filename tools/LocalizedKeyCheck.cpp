// Checks that every string-table key the screens ask for has an English text:
//   localized_key_check --strings resources/strings/en.json --root SOURCE_DIR [--expect FILE] FOLDER...
// It reads every .h and .cpp under the FOLDERs of SOURCE_DIR (tests, *Test.cpp and *TestSupport.h,
// are left out: they may ask for keys that do not exist on purpose) and takes as keys the string
// literals of key shape (see hasKeyShape) that stand
//   - inside the parentheses of a call of `localized(...)`, and
//   - in a table whose declaration follows a comment holding the tag "localized-keys", up to the
//     ";" that ends that declaration (for keys kept in arrays and maps and looked up later).
// Each such key must be in the table with a text that is not empty. Without --expect it lists every
// fault as "path:line: text" and exits 1 when there is one. With --expect it exits 0 only when the
// faults found are exactly the "path:line" lines of FILE (the checker's own test on a fixture tree).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTableTag = "localized-keys";

struct KeyUse {
    std::string key;
    size_t line;
};

// A key: a first word of capitals and digits starting with a capital, then words of letters and
// digits joined by "_" ("DURATION", "PARENTAL_FLAG_SEX", "MSE_PLAY_STATUS_NoContent").
bool hasKeyShape(const std::string& text)
{
    if (text.size() < 2 || !std::isupper(static_cast<unsigned char>(text[0]))) return false;
    bool firstWord = true;
    char previous = 0;
    for (unsigned char c : text) {
        if (c == '_') {
            if (previous == '_') return false;
            firstWord = false;
        } else if (!(std::isdigit(c) || std::isupper(c) || (!firstWord && std::islower(c)))) {
            return false;
        }
        previous = char(c);
    }
    return previous != '_';
}

bool isIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Reads C++ text well enough to tell code from comments and literals, and collects the key-shaped
// literals of `localized(...)` calls and of tagged tables.
class Scanner {
public:
    explicit Scanner(const std::string& text)
        : text_(text)
    {
    }

    std::vector<KeyUse> run()
    {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (startsWith("//")) {
                lineComment();
            } else if (startsWith("/*")) {
                blockComment();
            } else if (c == 'R' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '"'
                && (pos_ == 0 || !isIdentifierChar(text_[pos_ - 1]))) {
                rawString();
            } else if (c == '"') {
                literal(stringLiteral());
            } else if (c == '\'') {
                // A digit separator (1'000) or a character literal.
                if (pos_ > 0 && std::isalnum(static_cast<unsigned char>(text_[pos_ - 1])))
                    ++pos_;
                else
                    characterLiteral();
            } else if (isIdentifierChar(c)) {
                identifier();
            } else {
                punctuation(c);
                ++pos_;
            }
        }
        return found_;
    }

private:
    bool startsWith(const char* s) const { return text_.compare(pos_, std::char_traits<char>::length(s), s) == 0; }

    void lineComment()
    {
        size_t end = text_.find('\n', pos_);
        if (end == std::string::npos) end = text_.size();
        if (text_.substr(pos_, end - pos_).find(kTableTag) != std::string::npos) {
            tableArmed_ = true;
        }
        pos_ = end;
    }

    void blockComment()
    {
        size_t end = text_.find("*/", pos_ + 2);
        end = end == std::string::npos ? text_.size() : end + 2;
        line_ += std::count(text_.begin() + pos_, text_.begin() + end, '\n');
        pos_ = end;
    }

    void rawString()
    {
        size_t open = text_.find('(', pos_ + 2);
        if (open == std::string::npos) {
            pos_ = text_.size();
            return;
        }
        std::string closing = ")" + text_.substr(pos_ + 2, open - pos_ - 2) + "\"";
        size_t end = text_.find(closing, open);
        end = end == std::string::npos ? text_.size() : end + closing.size();
        line_ += std::count(text_.begin() + pos_, text_.begin() + end, '\n');
        pos_ = end;
    }

    std::string stringLiteral()
    {
        std::string value;
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\n') {
            if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) {
                value += text_[pos_];
                ++pos_;
            }
            value += text_[pos_];
            ++pos_;
        }
        if (pos_ < text_.size() && text_[pos_] == '"') ++pos_;
        return value;
    }

    void characterLiteral()
    {
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != '\'' && text_[pos_] != '\n') {
            if (text_[pos_] == '\\') ++pos_;
            ++pos_;
        }
        if (pos_ < text_.size() && text_[pos_] == '\'') ++pos_;
    }

    void identifier()
    {
        size_t start = pos_;
        while (pos_ < text_.size() && isIdentifierChar(text_[pos_]))
            ++pos_;
        startTableIfArmed();
        if (text_.compare(start, pos_ - start, "localized") != 0) return;
        size_t next = pos_;
        while (next < text_.size() && std::isspace(static_cast<unsigned char>(text_[next])) && text_[next] != '\n')
            ++next;
        if (next < text_.size() && text_[next] == '(') pendingCall_ = true;
    }

    void punctuation(char c)
    {
        if (!std::isspace(static_cast<unsigned char>(c))) startTableIfArmed();
        if (c == '(' || c == '[' || c == '{') {
            ++depth_;
            if (c == '(' && pendingCall_) {
                callDepths_.push_back(depth_);
                pendingCall_ = false;
            }
        } else if (c == ')' || c == ']' || c == '}') {
            if (c == ')' && !callDepths_.empty() && callDepths_.back() == depth_) callDepths_.pop_back();
            --depth_;
        } else if (c == ';' && inTable_ && depth_ == tableDepth_) {
            inTable_ = false;
        }
    }

    void startTableIfArmed()
    {
        if (!tableArmed_) return;
        tableArmed_ = false;
        inTable_ = true;
        tableDepth_ = depth_;
    }

    void literal(const std::string& value)
    {
        startTableIfArmed();
        pendingCall_ = false;
        if ((inTable_ || !callDepths_.empty()) && hasKeyShape(value)) found_.push_back({ value, line_ });
    }

    const std::string& text_;
    size_t pos_ = 0;
    size_t line_ = 1;
    int depth_ = 0;
    bool pendingCall_ = false;
    std::vector<int> callDepths_;  // paren depths of the open `localized(` calls
    bool tableArmed_ = false;  // a tag was read; the next declaration is a table of keys
    bool inTable_ = false;
    int tableDepth_ = 0;
    std::vector<KeyUse> found_;
};

bool isTestFile(const fs::path& path)
{
    const std::string name = path.filename().string();
    return name.ends_with("Test.cpp") || name.ends_with("TestSupport.h");
}

}  // namespace

int main(int argc, char** argv)
{
    fs::path strings, root, expect;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--strings" || arg == "--root" || arg == "--expect") && i + 1 < argc) {
            (arg == "--strings" ? strings : arg == "--root" ? root : expect) = argv[++i];
        } else {
            folders.push_back(arg);
        }
    }
    if (strings.empty() || root.empty() || folders.empty()) {
        std::fprintf(stderr, "usage: localized_key_check --strings FILE --root DIR [--expect FILE] FOLDER...\n");
        return 2;
    }

    std::ifstream tableIn(strings, std::ios::binary);
    std::stringstream tableText;
    tableText << tableIn.rdbuf();
    auto parsed = platform::Json::parse(tableText.str());
    if (!tableIn || !parsed || !parsed->isDictionary()) {
        std::fprintf(stderr, "%s is not a readable JSON object\n", strings.string().c_str());
        return 2;
    }
    const auto& table = *parsed->dictionary();

    std::vector<std::string> faults;
    size_t filesRead = 0, keysRead = 0;
    for (const auto& folder : folders) {
        fs::path dir = root / folder;
        if (!fs::is_directory(dir)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp") && !isTestFile(entry.path()))
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& path : files) {
            ++filesRead;
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            const std::string relative = fs::relative(path, root).generic_string();
            for (const auto& use : Scanner(source).run()) {
                ++keysRead;
                auto found = table.find(use.key);
                const std::string* value = found == table.end() ? nullptr : found->second.string();
                std::string where = relative + ":" + std::to_string(use.line) + ": ";
                if (!value)
                    faults.push_back(where + "\"" + use.key + "\" has no text in " + strings.filename().string());
                else if (value->empty())
                    faults.push_back(where + "\"" + use.key + "\" has an empty text in " + strings.filename().string());
            }
        }
    }

    for (const auto& fault : faults)
        std::printf("%s\n", fault.c_str());
    if (!expect.empty()) {
        std::set<std::string> wanted, got;
        std::ifstream in(expect);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) wanted.insert(line);
        for (const auto& fault : faults)
            got.insert(fault.substr(0, fault.find(": ")));
        if (wanted == got) {
            std::printf("key check: the %zu planted faults were found, nothing else\n", wanted.size());
            return 0;
        }
        for (const auto& w : wanted)
            if (!got.count(w)) std::printf("missed: %s\n", w.c_str());
        for (const auto& g : got)
            if (!wanted.count(g)) std::printf("unexpected: %s\n", g.c_str());
        return 1;
    }
    std::printf("key check: %zu files, %zu keys asked for, %zu without an English text\n", filesRead, keysRead,
        faults.size());
    return faults.empty() ? 0 : 1;
}
