// The local stores: typed round trips across a relaunch, pending writes, clearing, damaged files
// and a record that survives the process being killed in the middle of a write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <sstream>
#include <variant>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/runtime/debug_log.hpp"
#include "platform/store/file_system.hpp"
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
    RecordProperty("records", static_cast<int>(std::size(cases)));  // a figure of the reliability run
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        debugLog().clearMemory();
        fs::create_directories(folder_.path());
        writeText(file(), c.content);
        writeText(corrupt(), "an older damaged copy");
        writeText(corrupt().string() + ".1", "a still older one");
        {
            JsonFileStoreProvider provider(folder_.path().string());
            Store& store = provider.open("tarnwick");
            EXPECT_EQ(store.sizeBytes(), 0u);
            EXPECT_TRUE(store.keys().empty());
            EXPECT_FALSE(fs::exists(file()));
            // A new quarantine takes the first free name; the older ones stay.
            const std::string aside = corrupt().string() + ".2";
            EXPECT_EQ(readText(aside), c.content);
            EXPECT_EQ(readText(corrupt()), "an older damaged copy");
            ASSERT_EQ(debugLog().lines().size(), 1u);
            EXPECT_TRUE(debugLog().contains(file().string() + " is damaged"));
            EXPECT_TRUE(debugLog().contains("moved aside to " + aside));

            store.set("lastFrame", 4.0);
            ASSERT_TRUE(store.flush());
        }
        JsonFileStoreProvider relaunched(folder_.path().string());
        EXPECT_EQ(relaunched.open("tarnwick").get("lastFrame"), std::optional<StoreValue>(4.0));
        EXPECT_EQ(readText(corrupt().string() + ".2"), c.content);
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

// Whatever stands where a temporary file of a fixed name would go (a stray folder, a link planted
// to redirect the write, a leftover of a killed write) neither stops the save nor receives it.
TEST_F(JsonFileStoreTest, NothingAtTheTemporaryNamesTakesTheWrite) {
    fs::create_directories(folder_.path());
    const fs::path target = folder_.path() / "elsewhere";
    writeText(target, "not the game's");
    fs::create_directory(folder_.path() / "tarnwick.json.tmp");
    for (int n = 0; n < 4; ++n)
        fs::create_symlink(target, folder_.path() / ("tarnwick.json.tmp." + std::to_string(::getpid()) + "." +
                                                     std::to_string(n)));
    writeText(folder_.path() / "tarnwick.json.tmp.1.0", "left by a killed write");
    {
        JsonFileStoreProvider provider(folder_.path().string());
        Store& store = provider.open("tarnwick");
        store.set("lastFrame", 9.0);
        ASSERT_TRUE(store.flush()) << debugLog().lines().at(0);
    }
    EXPECT_EQ(readText(target), "not the game's");
    EXPECT_EQ(readText(file()), R"({"lastFrame":9.0})");
    EXPECT_TRUE(fs::is_directory(folder_.path() / "tarnwick.json.tmp"));
    EXPECT_FALSE(fs::exists(folder_.path() / "tarnwick.json.tmp.1.0"));  // cleared at launch
}

TEST_F(JsonFileStoreTest, TheSaveIsPrivateToItsUser) {
    const mode_t oldMask = ::umask(022);
    const fs::path folder = folder_.path() / "share" / "escape";
    {
        JsonFileStoreProvider provider(folder.string());
        provider.open("tarnwick").set("lastFrame", 4.0);
        ASSERT_TRUE(provider.open("tarnwick").flush());
    }
    ::umask(oldMask);
    auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
    EXPECT_EQ(mode(folder_.path() / "share"), fs::perms::owner_all);
    EXPECT_EQ(mode(folder), fs::perms::owner_all);
    EXPECT_EQ(mode(folder / "tarnwick.json"), fs::perms::owner_read | fs::perms::owner_write);
}

// A file system whose calls, counted from arm(), can be made to fail, to write only half, or to end
// the process just before or just after they happen.
class FaultyFileSystem final : public FileSystem {
public:
    enum class Fault { Error, ShortWrite, KillBefore, KillAfter };
    static constexpr int kKilled = 77;  // the exit status of a process ended by a fault

    struct Plan {
        std::string call;  // the name of the calls that count; empty: every call
        int first = 0;     // the first counted call that is hit, from 0
        int count = 1;     // how many counted calls in a row are hit; -1: all from `first`
        Fault fault = Fault::Error;
        int error = EIO;
    };

    void arm(Plan plan) {
        plan_ = std::move(plan);
        armed_ = true;
        counted_ = 0;
        calls.clear();
    }
    void disarm() { armed_ = false; }

    std::vector<std::string> calls;  // every call since arm(), in order
    std::size_t writeChunk = 0;      // when set, a write takes at most this many bytes, as a pipe may

    int open(const std::string& path, int flags, mode_t mode) override {
        return step("open", [&] { return FileSystem::open(path, flags, mode); });
    }
    ssize_t read(int fd, void* buffer, std::size_t size) override {
        return step("read", [&] { return FileSystem::read(fd, buffer, size); });
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        if (writeChunk > 0) size = std::min(size, writeChunk);
        return step("write", [&] { return FileSystem::write(fd, data, size); },
                    [&] { return FileSystem::write(fd, data, std::max<std::size_t>(1, size / 2)); });
    }
    int fstat(int fd, struct stat* status) override {
        return step("fstat", [&] { return FileSystem::fstat(fd, status); });
    }
    int fsync(int fd) override { return step("fsync", [&] { return FileSystem::fsync(fd); }); }
    int close(int fd) override {
        // A failed close still closes on Linux.
        return step("close", [&] { return FileSystem::close(fd); }, nullptr, [&] { FileSystem::close(fd); });
    }
    int rename(const std::string& from, const std::string& to) override {
        return step("rename", [&] { return FileSystem::rename(from, to); });
    }
    int renameNoReplace(const std::string& from, const std::string& to) override {
        return step("renameNoReplace", [&] { return FileSystem::renameNoReplace(from, to); });
    }
    int unlink(const std::string& path) override {
        return step("unlink", [&] { return FileSystem::unlink(path); });
    }

private:
    template <class Call, class Short = std::nullptr_t, class OnError = std::nullptr_t>
    auto step(const char* name, Call call, Short shortCall = nullptr, OnError onError = nullptr)
        -> decltype(call()) {
        if (!armed_) return call();
        calls.push_back(name);
        bool hit = false;
        if (plan_.call.empty() || plan_.call == name) {
            hit = counted_ >= plan_.first && (plan_.count < 0 || counted_ < plan_.first + plan_.count);
            ++counted_;
        }
        if (!hit) return call();
        switch (plan_.fault) {
        case Fault::KillBefore: ::_exit(kKilled);
        case Fault::KillAfter: call(); ::_exit(kKilled);
        case Fault::ShortWrite:
            if constexpr (!std::is_same_v<Short, std::nullptr_t>) return shortCall();
            return call();
        case Fault::Error: break;
        }
        if constexpr (!std::is_same_v<OnError, std::nullptr_t>) onError();
        errno = plan_.error;
        return decltype(call())(-1);
    }

    Plan plan_;
    bool armed_ = false;
    int counted_ = 0;
};

// Only a file read whole that does not parse is damaged: one that cannot be read (for a moment or
// for good) is left as it is, and nothing is written over it or removes it while it stays unread.
TEST_F(JsonFileStoreTest, AFileThatCannotBeReadIsKeptAndNotWrittenOver) {
    struct Case {
        const char* call;
        int count;  // failures in a row; -1: for good
        int error;
        bool loads;
    };
    const Case cases[] = {
        {"open", 2, EIO, true},     {"open", 1, EMFILE, true}, {"open", 5, EINTR, true},
        {"read", 2, EIO, true},     {"open", -1, EIO, false},  {"open", -1, EACCES, false},
        {"open", -1, EMFILE, false}, {"read", -1, EIO, false}, {"fstat", -1, EIO, false},
    };
    const std::string saved = R"({"key1_hit":true,"lastFrame":6.0})";
    RecordProperty("records", static_cast<int>(std::size(cases)));  // a figure of the reliability run
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " fails " + std::to_string(c.count) + " times with " +
                     std::strerror(c.error));
        debugLog().clearMemory();
        fs::create_directories(folder_.path());
        writeText(file(), saved);
        FaultyFileSystem files;
        files.arm({.call = c.call, .first = 0, .count = c.count, .error = c.error});
        JsonFileStoreProvider provider(folder_.path().string(), files);
        Store& store = provider.open("tarnwick");
        EXPECT_EQ(store.get("lastFrame"), c.loads ? std::optional<StoreValue>(6.0) : std::nullopt);
        EXPECT_FALSE(fs::exists(corrupt()));
        if (!c.loads) {
            EXPECT_TRUE(debugLog().contains("leaving the file as it is"));
            store.set("lastFrame", 4.0);
            EXPECT_FALSE(store.flush());
            store.clear();
            EXPECT_EQ(readText(file()), saved);
            EXPECT_TRUE(debugLog().contains("write refused"));
            // Once a read succeeds, the game that went on without the record may save.
            files.disarm();
            store.set("lastFrame", 4.0);
            EXPECT_TRUE(store.flush());
            EXPECT_EQ(readText(file()), R"({"lastFrame":4.0})");
        }
        fs::remove_all(folder_.path());
    }
}

// A pipe, a device or a huge file in place of the record must not hang the launch or fill memory:
// it is not read, it is set aside, and saving works.
TEST_F(JsonFileStoreTest, WhatIsNoRecordFileIsSetAsideUnread) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"huge file", [](const fs::path& p) {
             writeText(p, "{");
             fs::resize_file(p, 64u << 20);  // sparse: costs no disk
         }},
    };
    RecordProperty("records", static_cast<int>(std::size(cases)));  // a figure of the reliability run
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        debugLog().clearMemory();
        fs::create_directories(folder_.path());
        c.make(file());
        {
            JsonFileStoreProvider provider(folder_.path().string());
            Store& store = provider.open("tarnwick");
            EXPECT_EQ(store.sizeBytes(), 0u);
            EXPECT_TRUE(fs::exists(fs::symlink_status(corrupt())));
            EXPECT_TRUE(debugLog().contains("moved aside to " + corrupt().string()));
            store.set("lastFrame", 5.0);
            EXPECT_TRUE(store.flush());
        }
        EXPECT_EQ(JsonFileStoreProvider(folder_.path().string()).open("tarnwick").get("lastFrame"),
                  std::optional<StoreValue>(5.0));
        fs::remove_all(folder_.path());
    }
}

// "Play" discards the save; a folder that allows no removal must not bring it back as "continue".
TEST_F(JsonFileStoreTest, ClearWhereTheRecordCannotBeRemovedEmptiesItInPlace) {
    for (bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "the file can be written" : "nothing can be written");
        debugLog().clearMemory();
        fs::create_directories(folder_.path());
        writeText(file(), R"({"lastFrame":6.0})");
        FaultyFileSystem files;
        {
            JsonFileStoreProvider provider(folder_.path().string(), files);
            Store& store = provider.open("tarnwick");
            files.arm({.call = "unlink", .count = -1, .error = EACCES});
            if (!writable) files.arm({.call = "", .count = -1, .error = EROFS});
            store.clear();
            EXPECT_EQ(store.sizeBytes(), 0u);
        }
        files.disarm();
        JsonFileStoreProvider relaunched(folder_.path().string(), files);
        if (writable) {
            EXPECT_EQ(relaunched.open("tarnwick").sizeBytes(), 0u);
            EXPECT_TRUE(debugLog().contains("emptied it in place"));
        } else {
            EXPECT_TRUE(debugLog().contains("the old record stays"));
        }
        EXPECT_FALSE(fs::exists(corrupt()));
        fs::remove_all(folder_.path());
    }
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
        for (const auto& entry : fs::directory_iterator(folder_.path()))
            if (entry.path().filename().string().starts_with("tarnwick.json.tmp.")) {
                ++killedMidWrite;
                break;
            }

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

// A kill just before and just after every file-system call of a save, and each call failing with
// EIO, ENOSPC, EINTR or writing only half: after a relaunch the record is the last one whose rename
// was made, whole, and a save after a failed one commits.
TEST_F(JsonFileStoreTest, EveryCallOfASaveCanBeKilledOrFailWithoutLosingTheRecord) {
    const std::string folder = folder_.path().string();
    // What the folder holds before the save: nothing, a record, or a record with debris beside it.
    const std::vector<std::pair<std::string, std::function<void(int)>>> befores = {
        {"first save", [&](int) {}},
        {"over a record", [&](int g) {
             JsonFileStoreProvider provider(folder);
             writeGeneration(provider.open("tarnwick"), g);
             ASSERT_TRUE(provider.open("tarnwick").flush());
         }},
        {"over a record with debris", [&](int g) {
             JsonFileStoreProvider provider(folder);
             writeGeneration(provider.open("tarnwick"), g);
             ASSERT_TRUE(provider.open("tarnwick").flush());
             writeText(folder_.path() / "tarnwick.json.tmp.1.1", "torn");
             fs::create_directories(folder_.path() / "tarnwick.json.tmp");
         }},
    };
    // The generation on disk after a relaunch: -1 when there is none, else the whole generation.
    auto relaunchedGeneration = [&]() -> int {
        debugLog().clearMemory();
        JsonFileStoreProvider check(folder);
        Store& store = check.open("tarnwick");
        EXPECT_FALSE(fs::exists(corrupt())) << debugLog().lines().at(0);
        if (store.sizeBytes() == 0) return -1;
        auto whole = wholeGeneration(store);
        EXPECT_TRUE(std::holds_alternative<int>(whole)) << std::get<std::string>(whole);
        return std::holds_alternative<int>(whole) ? std::get<int>(whole) : -2;
    };
    using Fault = FaultyFileSystem::Fault;
    struct Failure {
        const char* what;
        Fault fault;
        int error;
    };
    const Failure failures[] = {{"EIO", Fault::Error, EIO},
                                {"ENOSPC", Fault::Error, ENOSPC},
                                {"EINTR", Fault::Error, EINTR},
                                {"a short write", Fault::ShortWrite, 0}};
    int killPoints = 0, failedCalls = 0;
    // Each folder once with the record written whole and once in writes of 1 KiB, which gives
    // every stretch of the record a kill point of its own.
    for (std::size_t chunk : {std::size_t{0}, std::size_t{1024}})
    for (const auto& [what, before] : befores) {
        SCOPED_TRACE(std::string(what) + (chunk ? ", written 1 KiB at a time" : ""));
        fs::remove_all(folder_.path());
        fs::create_directories(folder_.path());
        int g = 1;
        before(g);
        // The calls of one save, and the one that commits it.
        FaultyFileSystem dry;
        dry.writeChunk = chunk;
        std::vector<std::string> calls;
        {
            JsonFileStoreProvider provider(folder, dry);
            Store& store = provider.open("tarnwick");
            dry.arm({.call = "none"});
            writeGeneration(store, g);
            ASSERT_TRUE(store.flush());
            calls = dry.calls;
        }
        const auto rename = std::find(calls.begin(), calls.end(), "rename") - calls.begin();
        ASSERT_LT(rename, static_cast<long>(calls.size()));
        int committed = relaunchedGeneration();
        ASSERT_EQ(committed, g);

        for (int k = 0; k < static_cast<int>(calls.size()); ++k) {
            for (Fault kill : {Fault::KillBefore, Fault::KillAfter}) {
                SCOPED_TRACE("kill " + std::string(kill == Fault::KillBefore ? "before " : "after ") +
                             calls[static_cast<std::size_t>(k)] + " (call " + std::to_string(k) + ")");
                ++g;
                pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    debugLog().setEcho(false);
                    FaultyFileSystem files;
                    files.writeChunk = chunk;
                    JsonFileStoreProvider provider(folder, files);
                    Store& store = provider.open("tarnwick");
                    files.arm({.first = k, .fault = kill});
                    writeGeneration(store, g);
                    store.flush();
                    ::_exit(0);
                }
                int status = 0;
                ::waitpid(child, &status, 0);
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == FaultyFileSystem::kKilled)
                    << "the save ended before the kill point";
                ++killPoints;
                const bool renamed = k > rename || (k == rename && kill == Fault::KillAfter);
                const int expected = renamed ? g : committed;
                ASSERT_EQ(relaunchedGeneration(), expected);
                committed = expected;
            }
            for (const Failure& failure : failures) {
                const std::string& call = calls[static_cast<std::size_t>(k)];
                if (failure.fault == Fault::ShortWrite && call != "write") continue;
                SCOPED_TRACE(std::string(failure.what) + " at " + call + " (call " + std::to_string(k) + ")");
                ++g;
                ++failedCalls;
                debugLog().clearMemory();
                FaultyFileSystem files;
                files.writeChunk = chunk;
                {
                    JsonFileStoreProvider provider(folder, files);
                    Store& store = provider.open("tarnwick");
                    files.arm({.first = k, .fault = failure.fault, .error = failure.error});
                    writeGeneration(store, g);
                    const bool saved = store.flush();
                    // Interrupted and short calls are made again; close is never (Linux closed it).
                    const bool transient = failure.fault == Fault::ShortWrite ||
                                           (failure.error == EINTR && call != "close");
                    const bool renamed = k > rename || transient;
                    if (transient) {
                        EXPECT_TRUE(saved);
                    }
                    if (saved) {
                        EXPECT_TRUE(renamed);
                    }
                    const int expected = renamed ? g : committed;
                    EXPECT_EQ(relaunchedGeneration(), expected);
                    committed = expected;
                    // The next save commits, whatever the failed one left.
                    files.disarm();
                    ASSERT_TRUE(store.flush());
                }
                committed = g;
                ASSERT_EQ(relaunchedGeneration(), g);
            }
        }
    }
    std::cout << "crash-during-save: " << killPoints << " kill points, " << failedCalls
              << " failed calls, none torn or lost\n";
    RecordProperty("killPoints", killPoints);
    RecordProperty("failedCalls", failedCalls);
}

}  // namespace
}  // namespace esc
