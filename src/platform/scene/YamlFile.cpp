#include "platform/scene/YamlFile.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

#include <yaml-cpp/depthguard.h>

#include "platform/core/Threads.h"
#include "platform/scene/SceneError.h"

namespace zuvy {

namespace {

// Files below this are parsed in one go; splitting them costs more than it saves.
constexpr std::size_t kSplitThreshold = 64 * 1024;
// At most this much text per chunk, so that a window of parsed chunks stays
// a few tens of megabytes; smaller files get smaller chunks so that every
// core has some.
constexpr std::size_t kLargestChunk = 64 * 1024;
constexpr std::size_t kSmallestChunk = 16 * 1024;

unsigned parseThreads() { return kOwnThreads ? std::max(2u, std::min(16u, std::thread::hardware_concurrency())) : 1u; }

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneError(file.string(), 0, "the file cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts the nodes a walk of `node` visits, aliases expanded, and stops
// with an error as soon as the count passes `budget`.
void countExpanded(const YAML::Node& node, std::size_t& budget, const std::string& file) {
    if (budget == 0)
        throw SceneError(file, node.Mark().line + 1, "aliases here expand the file past what its size allows");
    --budget;
    if (node.IsSequence()) {
        for (const auto& child : node) countExpanded(child, budget, file);
    } else if (node.IsMap()) {
        for (const auto& kv : node) {
            countExpanded(kv.first, budget, file);
            countExpanded(kv.second, budget, file);
        }
    }
}

// The line (1-based) where `text` nests deepest, brackets and indentation
// together: the parser gives up on deep nesting with the end of the text as
// its place, which is no help to whoever has to find it.
int deepestLine(const std::string& text) {
    int line = 1;
    int best = 1;
    std::size_t deepest = 0;
    std::size_t open = 0;  // unclosed [ and {
    std::size_t indent = 0;
    bool lineStart = true;
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = true;
            indent = 0;
            continue;
        }
        if (lineStart && c == ' ') {
            ++indent;
            continue;
        }
        lineStart = false;
        if (quote != 0) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') quote = c;
        else if (c == '[' || c == '{') ++open;
        else if ((c == ']' || c == '}') && open > 0) --open;
        if (open + indent / 2 > deepest) {
            deepest = open + indent / 2;
            best = line;
        }
    }
    return best;
}

YAML::Node parse(const std::string& text, const std::string& file, int lineOffset = 0) {
    YAML::Node root;
    try {
        root = YAML::Load(text);
    } catch (const YAML::DeepRecursion&) {
        // The parser's own words ("bad file") would send the author looking for damage.
        throw SceneError(file, deepestLine(text) + lineOffset,
                         "it is nested too deep here (lists and mappings inside each other, a few hundred at most)");
    } catch (const YAML::ParserException& e) {
        throw SceneError(file, e.mark.line + 1 + lineOffset, "syntax error: " + e.msg);
    }
    // yaml-cpp shares an anchored node among its aliases, so parsing is
    // cheap, but building objects walks every alias in full: a few hundred
    // bytes of nested aliases can stand for millions of objects.
    if (text.find('*') != std::string::npos) {
        std::size_t budget = aliasExpansionLimit(text.size());
        countExpanded(root, budget, file);
    }
    return root;
}

struct Line {
    std::size_t begin;
    std::size_t end;
};

std::vector<Line> splitLines(const std::string& text) {
    std::vector<Line> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        lines.push_back({at, nl});
        at = nl + 1;
    }
    return lines;
}

// The block list of a scene's top-level "objects" key, as ranges of lines
// each holding one entry; empty when the file is not in the plain shape
// that splitting is safe for (anchors, several documents, flow style).
struct Split {
    std::size_t objectsLine = 0;
    std::vector<std::pair<std::size_t, std::size_t>> entries;  // [first, last) line indexes
    std::size_t tailLine = 0;                                  // first line after the list
};

Split findEntries(const std::string& text, const std::vector<Line>& lines) {
    Split split;
    if (text.find('&') != std::string::npos || text.find('*') != std::string::npos ||
        text.find("\n---") != std::string::npos || text.find('\t') != std::string::npos)
        return {};
    std::size_t i = 0;
    for (; i < lines.size(); ++i) {
        const std::string_view l(text.data() + lines[i].begin, lines[i].end - lines[i].begin);
        if (l.rfind("objects:", 0) == 0) {
            if (l.find_first_not_of(" \r", 8) != std::string_view::npos) return {};
            break;
        }
    }
    if (i == lines.size()) return {};
    split.objectsLine = i;
    std::size_t indent = std::string::npos;
    std::size_t current = 0;
    bool open = false;
    for (++i; i < lines.size(); ++i) {
        const std::string_view l(text.data() + lines[i].begin, lines[i].end - lines[i].begin);
        const std::size_t first = l.find_first_not_of(' ');
        if (first == std::string_view::npos || l[first] == '#' || l[first] == '\r') continue;
        if (indent == std::string::npos) {
            if (l[first] != '-') return {};
            indent = first;
        }
        if (first < indent || (first == indent && l[first] != '-')) break;  // the next top-level key
        if (first == indent) {
            if (open) split.entries.emplace_back(current, i);
            current = i;
            open = true;
        }
    }
    if (open) split.entries.emplace_back(current, i);
    split.tailLine = i;
    return split;
}

// One worker that frees what it is handed, in order; it finishes its queue
// before the program ends. Freeing a parsed tree takes about as long as
// building objects from it, and nothing needs to wait for it.
class Releaser {
public:
    Releaser() : worker_([this] { run(); }) {}
    ~Releaser() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        worker_.join();
    }
    void release(YAML::Node node) {
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(std::move(node));
        }
        wake_.notify_one();
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            YAML::Node next = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            next = YAML::Node();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<YAML::Node> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

void releaseInBackground(YAML::Node node) {
    if (!kOwnThreads) return;  // released here, as the node goes
    static Releaser releaser;
    releaser.release(std::move(node));
}

}  // namespace

std::size_t aliasExpansionLimit(std::size_t bytes) { return 100'000 + 16 * bytes; }

YAML::Node loadYamlFile(const std::filesystem::path& file) { return parse(readText(file), file.string()); }

// The entries of "objects" cut into chunks of whole entries, each with the
// line it starts on.
struct SceneFileReader::Chunks {
    struct Chunk {
        std::size_t beginByte;
        std::size_t endByte;
        int firstLine;  // 0-based line of the file where the chunk starts
    };
    std::vector<Chunk> list;
};

SceneFileReader::SceneFileReader(const std::filesystem::path& file) : file_(file), text_(readText(file)) {
    Split split;
    std::vector<Line> lines;
    if (text_.size() >= kSplitThreshold) {
        lines = splitLines(text_);
        split = findEntries(text_, lines);
    }
    if (split.entries.size() < 2) {
        root_ = parse(text_, file_.string());
        return;
    }

    // Everything but the object entries, blanked line for line so that the
    // marks of what is left keep their line numbers. "objects:" with
    // nothing under it parses as null; the entries come through the chunks.
    std::string rest(text_, 0, lines[split.objectsLine].end);
    rest.append(split.tailLine - split.objectsLine, '\n');
    if (split.tailLine < lines.size()) rest.append(text_, lines[split.tailLine].begin, std::string::npos);
    root_ = parse(rest, file_.string());

    chunks_ = std::make_unique<Chunks>();
    const auto byteOf = [&](std::size_t line) { return line < lines.size() ? lines[line].begin : text_.size(); };
    const std::size_t chunkBytes =
        std::clamp<std::size_t>(text_.size() / (2 * parseThreads()), kSmallestChunk, kLargestChunk);
    std::size_t first = 0;
    while (first < split.entries.size()) {
        std::size_t last = first;
        const std::size_t begin = byteOf(split.entries[first].first);
        while (last + 1 < split.entries.size() && byteOf(split.entries[last].second) - begin < chunkBytes) ++last;
        chunks_->list.push_back(
            {begin, byteOf(split.entries[last].second), static_cast<int>(split.entries[first].first)});
        first = last + 1;
    }
}

SceneFileReader::~SceneFileReader() = default;

void SceneFileReader::forEachObject(const std::function<void(const YAML::Node&, int)>& build) {
    if (!chunks_) {
        if (root_.IsMap() && root_["objects"] && root_["objects"].IsSequence())
            for (const auto& entry : root_["objects"]) build(entry, 0);
        return;
    }
    const std::string fileName = file_.string();
    const std::size_t window = parseThreads();
    // Declared after what the tasks read, so that an error thrown from a
    // build leaves the outstanding parses to finish before those go.
    std::deque<std::future<YAML::Node>> ahead;
    std::size_t next = 0;
    const auto launch = [&] {
        const Chunks::Chunk& c = chunks_->list[next++];
        ahead.push_back(runAhead([this, c, &fileName] {
            return parse(text_.substr(c.beginByte, c.endByte - c.beginByte), fileName, c.firstLine);
        }));
    };
    for (std::size_t done = 0; done < chunks_->list.size(); ++done) {
        while (next < chunks_->list.size() && ahead.size() < window) launch();
        YAML::Node list = ahead.front().get();
        ahead.pop_front();
        const int offset = chunks_->list[done].firstLine;
        if (!list.IsSequence()) throw SceneError(fileName, offset + 1, "'objects' must be a list");
        for (const auto& entry : list) build(entry, offset);
        releaseInBackground(std::move(list));
    }
}

}  // namespace zuvy
