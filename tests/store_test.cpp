// The local stores: typed round trips across a relaunch, pending writes, clearing, damaged files
// and a record that survives the process being killed in the middle of a write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <variant>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/runtime/debug_log.hpp"
#include "platform/store/json_file_store.hpp"
#include "platform/store/memory_store.hpp"
#include "temp_folder.hpp"

namespace esc {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Both backends behind one fixture; relaunch() ends the "process" and starts it again.
class StoreBackendTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        debugLog().clearMemory();
        relaunch();
    }

    bool onDisk() const { return GetParam() == "file"; }

    void relaunch() {
        if (!onDisk() && provider_) {
            static_cast<MemoryStoreProvider&>(*provider_).restart();
            return;
        }
        provider_.reset();  // at most one owner of the file at a time
        if (onDisk())
            provider_ = std::make_unique<JsonFileStoreProvider>(folder_.path() / "nested" / "data");
        else
            provider_ = std::make_unique<MemoryStoreProvider>();
    }

    Store& store() { return provider_->open("tarnwick"); }
    fs::path file() const { return folder_.path() / "nested" / "data" / "tarnwick.json"; }

    test::TempFolder folder_{"escape-store"};
    std::unique_ptr<StoreProvider> provider_;
};

TEST_P(StoreBackendTest, TypedValuesSurviveRelaunch) {
    const std::vector<std::pair<std::string, StoreValue>> record = {
        {"HitClip", true},
        {"key_taken", false},
        {"lastFrame", 7.0},
        {"timeCnt", 0.1},
        {"tiny", 5e-324},
        {"huge", std::numeric_limits<double>::max()},
        {"negativeZero", -0.0},
        {"min", std::string("07")},
        {"empty", std::string()},
        {"quoted", std::string("a \"b\" \\ \n é ✓")},
        {"array", std::vector<double>{12, 1, 0.5, -3}},
        {"none", std::vector<double>{}},
    };
    EXPECT_EQ(store().sizeBytes(), 0u);
    for (const auto& [key, value] : record) store().set(key, value);
    store().set("lastFrame", std::string("replaced by a text, then back"));
    store().set("lastFrame", 7.0);
    std::size_t size = store().sizeBytes();
    EXPECT_GT(size, 0u);
    ASSERT_TRUE(store().flush());

    relaunch();
    std::vector<std::string> keys;
    for (const auto& [key, value] : record) {
        keys.push_back(key);
        EXPECT_EQ(store().get(key), std::optional<StoreValue>(value)) << key;
    }
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(store().keys(), keys);
    EXPECT_TRUE(std::signbit(std::get<double>(*store().get("negativeZero"))));
    EXPECT_EQ(store().get("missing"), std::nullopt);
    EXPECT_EQ(store().sizeBytes(), size);
    if (onDisk()) {
        EXPECT_EQ(fs::file_size(file()), size);
    }
    EXPECT_EQ(&provider_->open("tarnwick"), &store());
    EXPECT_NE(&provider_->open("other"), &store());
}

TEST_P(StoreBackendTest, PendingWritesAreLostWithoutFlush) {
    store().set("lastFrame", 4.0);
    store().set("array", std::vector<double>{1});
    ASSERT_TRUE(store().flush());
    store().set("lastFrame", 6.0);
    store().set("score", 700.0);
    EXPECT_EQ(store().get("lastFrame"), std::optional<StoreValue>(6.0));

    relaunch();
    EXPECT_EQ(store().get("lastFrame"), std::optional<StoreValue>(4.0));
    EXPECT_EQ(store().get("score"), std::nullopt);
    EXPECT_EQ(store().keys(), (std::vector<std::string>{"array", "lastFrame"}));
}

TEST_P(StoreBackendTest, ClearEmptiesMemoryAndDeviceAtOnce) {
    store().set("lastFrame", 5.0);
    ASSERT_TRUE(store().flush());
    store().set("score", 14.0);  // pending, must go too
    store().clear();
    EXPECT_EQ(store().sizeBytes(), 0u);
    EXPECT_TRUE(store().keys().empty());
    if (onDisk()) {
        EXPECT_FALSE(fs::exists(file()));
    }

    relaunch();  // no flush after the clear: the device copy is already gone
    EXPECT_EQ(store().sizeBytes(), 0u);
    EXPECT_EQ(store().get("lastFrame"), std::nullopt);

    store().set("lastFrame", 8.0);  // an emptied store fills again
    ASSERT_TRUE(store().flush());
    relaunch();
    EXPECT_EQ(store().get("lastFrame"), std::optional<StoreValue>(8.0));
}

// JSON cannot hold these; storing one would make the whole record unreadable at the next launch.
TEST_P(StoreBackendTest, UnrepresentableValuesAreRefusedAndLogged) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    store().set("timeCnt", 600.0);
    store().set("timeCnt", nan);
    store().set("timeCnt", -inf);
    store().set("array", std::vector<double>{1, inf});
    store().set("min", std::string("\xff\xfe"));
    store().set(std::string("bad\xc3"), true);
    EXPECT_TRUE(debugLog().contains("key \"timeCnt\" not written: the number is not finite"));
    EXPECT_TRUE(debugLog().contains("key \"min\" not written: the text is not UTF-8"));
    EXPECT_EQ(store().keys(), (std::vector<std::string>{"timeCnt"}));

    ASSERT_TRUE(store().flush());
    relaunch();
    EXPECT_EQ(store().get("timeCnt"), std::optional<StoreValue>(600.0));
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreBackendTest, ::testing::Values("file", "memory"),
                         [](const auto& info) { return info.param; });

class JsonFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override { debugLog().clearMemory(); }
    fs::path file() const { return folder_.path() / "tarnwick.json"; }
    fs::path corrupt() const { return folder_.path() / "tarnwick.json.corrupt"; }
    test::TempFolder folder_{"escape-store"};
};

TEST_F(JsonFileStoreTest, DamagedFilesAreMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"empty file", ""},
        {"truncated JSON", R"({"lastFrame":5,"array":[1,2)"},
        {"null value", R"({"lastFrame":null})"},
        {"nested object", R"({"lastFrame":{"x":1}})"},
        {"list of texts", R"({"array":["1","2"]})"},
        {"mixed list", R"({"array":[1,true]})"},
        {"number out of range", R"({"score":1e999})"},
        {"array at top level", R"([1,2,3])"},
        {"text at top level", R"("tarnwick")"},
        {"invalid UTF-8", "{\"min\":\"\xc3\x28\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        debugLog().clearMemory();
        fs::create_directories(folder_.path());
        writeText(file(), c.content);
        writeText(corrupt(), "an older damaged copy");
        {
            JsonFileStoreProvider provider(folder_.path().string());
            Store& store = provider.open("tarnwick");
            EXPECT_EQ(store.sizeBytes(), 0u);
            EXPECT_TRUE(store.keys().empty());
            EXPECT_FALSE(fs::exists(file()));
            EXPECT_EQ(readText(corrupt()), c.content);
            ASSERT_EQ(debugLog().lines().size(), 1u);
            EXPECT_TRUE(debugLog().contains(file().string() + " is damaged"));
            EXPECT_TRUE(debugLog().contains("moved aside to " + corrupt().string()));

            store.set("lastFrame", 4.0);
            ASSERT_TRUE(store.flush());
        }
        JsonFileStoreProvider relaunched(folder_.path().string());
        EXPECT_EQ(relaunched.open("tarnwick").get("lastFrame"), std::optional<StoreValue>(4.0));
        EXPECT_EQ(readText(corrupt()), c.content);
        fs::remove_all(folder_.path());
    }
}

TEST_F(JsonFileStoreTest, AcceptsHandWrittenRecords) {
    fs::create_directories(folder_.path());
    writeText(file(), R"( { "lastFrame" : 5, "score": -14, "array": [], "HitClip": false } )");
    JsonFileStoreProvider provider(folder_.path().string());
    Store& store = provider.open("tarnwick");
    EXPECT_EQ(store.get("lastFrame"), std::optional<StoreValue>(5.0));
    EXPECT_EQ(store.get("score"), std::optional<StoreValue>(-14.0));
    EXPECT_EQ(store.get("array"), std::optional<StoreValue>(std::vector<double>{}));
    EXPECT_EQ(store.get("HitClip"), std::optional<StoreValue>(false));
    EXPECT_FALSE(fs::exists(corrupt()));
    EXPECT_TRUE(debugLog().lines().empty());

    writeText(folder_.path() / "blank.json", "{}");
    EXPECT_EQ(provider.open("blank").sizeBytes(), 0u);
    EXPECT_FALSE(fs::exists(folder_.path() / "blank.json.corrupt"));
}

TEST_F(JsonFileStoreTest, FailedFlushKeepsMemoryAndTheOldFile) {
    JsonFileStoreProvider provider(folder_.path().string());
    Store& store = provider.open("tarnwick");
    store.set("lastFrame", 4.0);
    ASSERT_TRUE(store.flush());
    const std::string old = readText(file());

    fs::create_directory(folder_.path() / "tarnwick.json.tmp");  // the temporary cannot be created
    store.set("lastFrame", 9.0);
    EXPECT_FALSE(store.flush());
    ASSERT_EQ(debugLog().lines().size(), 1u);
    EXPECT_TRUE(debugLog().contains("store \"tarnwick\": write failed"));
    EXPECT_EQ(store.get("lastFrame"), std::optional<StoreValue>(9.0));
    EXPECT_EQ(readText(file()), old);

    fs::remove(folder_.path() / "tarnwick.json.tmp");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(JsonFileStoreProvider(folder_.path().string()).open("tarnwick").get("lastFrame"),
              std::optional<StoreValue>(9.0));
}

TEST(DefaultDataFolder, FollowsXdgDataHomeElseHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/data/player", 1);
    EXPECT_EQ(defaultDataFolder(), "/data/player/escape");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(defaultDataFolder(), "/home/player/.local/share/escape");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultDataFolder(), "/home/player/.local/share/escape");

    oldXdg ? ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    oldHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
}

// Generation g of a large record: every value depends on g, so a record mixing two generations, or
// a torn one, shows.
constexpr int kNumberKeys = 100;
constexpr std::size_t kPayloadBytes = 16000;

// append rather than "n" + ...: GCC 12 at -O3 gives a false -Wrestrict warning on the latter.
std::string numberKey(int i) { return std::string("n").append(std::to_string(i)); }

void writeGeneration(Store& store, int g) {
    store.set("generation", static_cast<double>(g));
    for (int i = 0; i < kNumberKeys; ++i)
        store.set(numberKey(i), g * 1000.0 + i);
    store.set("payload", std::string(kPayloadBytes, static_cast<char>('a' + g % 26)));
    store.set("list", std::vector<double>(64, g));
}

// The generation the store holds whole, or a description of what is wrong.
std::variant<int, std::string> wholeGeneration(const Store& store) {
    auto generation = store.get("generation");
    if (!generation) return std::string("no generation key");
    int g = static_cast<int>(std::get<double>(*generation));
    std::size_t expectedKeys = g == 0 ? 1 : kNumberKeys + 3;
    if (store.keys().size() != expectedKeys)
        return "generation " + std::to_string(g) + " has " + std::to_string(store.keys().size()) +
               " keys";
    if (g == 0) return g;
    for (int i = 0; i < kNumberKeys; ++i) {
        std::string key = numberKey(i);
        if (store.get(key) != std::optional<StoreValue>(g * 1000.0 + i))
            return "generation " + std::to_string(g) + " has a stale " + key;
    }
    if (store.get("payload") !=
            std::optional<StoreValue>(std::string(kPayloadBytes, static_cast<char>('a' + g % 26))) ||
        store.get("list") != std::optional<StoreValue>(std::vector<double>(64, g)))
        return "generation " + std::to_string(g) + " has a stale payload or list";
    return g;
}

// Real time is the point here: the kill must land at arbitrary moments of real writes.
TEST_F(JsonFileStoreTest, KilledWhileFlushingLeavesTheOldOrTheNewRecord) {
    const std::string folder = folder_.path().string();
    {
        JsonFileStoreProvider provider(folder);
        provider.open("tarnwick").set("generation", 0.0);
        ASSERT_TRUE(provider.open("tarnwick").flush());
    }

    constexpr int kKills = 200;
    int last = 0, killedMidWrite = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The writer goes on from the generation on disk and says when its first flush has
            // returned, so that the parent knows which generation must survive the kill.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            debugLog().setEcho(false);
            JsonFileStoreProvider provider(folder);
            Store& store = provider.open("tarnwick");
            int g = std::get<int>(wholeGeneration(store));
            writeGeneration(store, ++g);
            if (!store.flush()) ::_exit(1);
            (void)!::write(ready[1], "r", 1);
            for (;;) {
                writeGeneration(store, ++g);
                store.flush();
            }
        }
        ::close(ready[1]);
        char byte;
        bool flushed = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        // Spread the kills over a few whole flush cycles, in a fixed order.
        ::usleep(static_cast<useconds_t>((kill * 7919) % 8000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(flushed) << "kill " << kill << ": the writer could not flush";
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the writer ended by itself";
        if (fs::exists(folder_.path() / "tarnwick.json.tmp")) ++killedMidWrite;

        debugLog().clearMemory();
        JsonFileStoreProvider check(folder);
        auto result = wholeGeneration(check.open("tarnwick"));
        ASSERT_FALSE(fs::exists(corrupt())) << "kill " << kill << ": " << debugLog().lines().at(0);
        ASSERT_TRUE(std::holds_alternative<int>(result))
            << "kill " << kill << ": " << std::get<std::string>(result);
        ASSERT_GT(std::get<int>(result), last)
            << "kill " << kill << ": the record of a flush that had returned was lost";
        last = std::get<int>(result);
    }
    // Some kills must have caught a temporary file on disk, or the test showed nothing.
    EXPECT_GT(killedMidWrite, 0);
    RecordProperty("generations", last);
    RecordProperty("killedMidWrite", killedMidWrite);
}

}  // namespace
}  // namespace esc
