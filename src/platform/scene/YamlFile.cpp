#include "platform/scene/YamlFile.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <future>
#include <sstream>
#include <string_view>
#include <thread>

#include "platform/scene/SceneError.h"

namespace zuvy {

namespace {

constexpr std::size_t kSplitThreshold = 64 * 1024;

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneError(file.string(), 0, "the file cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

YAML::Node parse(const std::string& text, const std::filesystem::path& file) {
    try {
        return YAML::Load(text);
    } catch (const YAML::ParserException& e) {
        throw SceneError(file.string(), e.mark.line + 1, "syntax error: " + e.msg);
    }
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
    std::size_t tailLine = 0;                                   // first line after the list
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
// before the program ends.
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
    void release(ParsedSceneFile parsed) {
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(std::move(parsed));
        }
        wake_.notify_one();
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            ParsedSceneFile next = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            next = {};
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<ParsedSceneFile> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace

void releaseInBackground(ParsedSceneFile parsed) {
    // Small files are not worth a thread hop.
    if (parsed.objects.size() < 64) return;
    static Releaser releaser;
    releaser.release(std::move(parsed));
}

YAML::Node loadYamlFile(const std::filesystem::path& file) { return parse(readText(file), file); }

ParsedSceneFile loadSceneFile(const std::filesystem::path& file) {
    const std::string text = readText(file);
    ParsedSceneFile out;
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    Split split;
    std::vector<Line> lines;
    if (text.size() >= kSplitThreshold && threads > 1) {
        lines = splitLines(text);
        split = findEntries(text, lines);
    }
    if (split.entries.size() < 2) {
        out.root = parse(text, file);
        if (out.root.IsMap() && out.root["objects"] && out.root["objects"].IsSequence())
            for (const auto& o : out.root["objects"]) out.objects.push_back(o);
        return out;
    }

    // Everything but the object entries, blanked line for line so that the
    // marks of what is left keep their line numbers.
    auto textOf = [&](std::size_t first, std::size_t last) {
        std::string part(lines[first].begin > 0 ? first : 0, '\n');
        const std::size_t end = last < lines.size() ? lines[last].begin : text.size();
        part.append(text, lines[first].begin, end - lines[first].begin);
        return part;
    };
    std::string rest = textOf(0, split.objectsLine + 1);
    rest.append(lines.size() > split.tailLine ? split.tailLine - split.objectsLine - 1 : 0, '\n');
    if (split.tailLine < lines.size()) rest.append(text, lines[split.tailLine].begin, std::string::npos);
    // "objects:" with nothing under it parses as null; the entries are kept apart.

    const std::size_t parts = std::min<std::size_t>(threads, split.entries.size());
    const std::size_t per = (split.entries.size() + parts - 1) / parts;
    std::vector<std::future<YAML::Node>> futures;
    for (std::size_t p = 0; p * per < split.entries.size(); ++p) {
        const std::size_t firstEntry = p * per;
        const std::size_t lastEntry = std::min(split.entries.size(), firstEntry + per) - 1;
        std::string part = textOf(split.entries[firstEntry].first, split.entries[lastEntry].second);
        futures.push_back(std::async(std::launch::async, [part = std::move(part), &file] { return parse(part, file); }));
    }
    out.root = parse(rest, file);
    for (auto& f : futures) {
        const YAML::Node list = f.get();
        if (!list.IsSequence()) throw SceneError(file.string(), 1, "'objects' must be a list");
        for (const auto& o : list) out.objects.push_back(o);
    }
    return out;
}

}  // namespace zuvy
