#include "platform/File.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("kalvena-file-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const char* name) const { return (dir / name).string(); }

    static std::string contents(const std::string& name)
    {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void put(const std::string& name, const std::string& data)
    {
        std::ofstream(name, std::ios::binary) << data;
    }

    fs::path dir;
};

} // namespace

TEST_F(FileTest, WritesReadsAndSeeks)
{
    std::string name = path("daten.bin");
    CFile out(name.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    out.Write("abcdef", 6);
    EXPECT_EQ(out.GetLength(), 6u);
    EXPECT_EQ(out.GetPosition(), 6u);
    EXPECT_EQ(out.Seek(2, CFile::begin), 2u);
    out.Write("XY", 2);
    EXPECT_EQ(out.GetFilePath(), CString(name));
    EXPECT_EQ(out.GetFileName(), "daten.bin");
    out.Close();
    EXPECT_FALSE(out.IsOpen());
    EXPECT_EQ(contents(name), "abXYef");

    CFile in;
    ASSERT_TRUE(in.Open(name.c_str(), CFile::modeRead | CFile::shareDenyWrite));
    char buf[8] = {};
    EXPECT_EQ(in.Read(buf, 4), 4u);
    EXPECT_EQ(std::string(buf, 4), "abXY");
    EXPECT_EQ(in.Seek(-1, CFile::end), 5u);
    EXPECT_EQ(in.Read(buf, 8), 1u);
    EXPECT_EQ(buf[0], 'f');
    EXPECT_EQ(in.Read(buf, 8), 0u);
    EXPECT_EQ(in.Seek(-2, CFile::current), 4u);
    EXPECT_EQ(in.SeekToBegin(), 0u);
    EXPECT_EQ(in.SeekToEnd(), 6u);
    EXPECT_THROW(in.Seek(-10, CFile::begin), CFileException);
    in.Close();
}

TEST_F(FileTest, OpenModes)
{
    std::string name = path("modi.bin");
    put(name, "12345");
    {
        // Create keeps the contents with NoTruncate and writes from the start.
        CFile f(name.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        f.Write("ab", 2);
    }
    EXPECT_EQ(contents(name), "ab345");
    {
        // Read and write on one file.
        CFile f(name.c_str(), CFile::modeReadWrite);
        char c[3] = {};
        EXPECT_EQ(f.Read(c, 2), 2u);
        f.Write("Z", 1);
        f.SeekToBegin();
        EXPECT_EQ(f.Read(c, 3), 3u);
        EXPECT_EQ(std::string(c, 3), "abZ");
    }
    EXPECT_EQ(contents(name), "abZ45");
    {
        CFile f(name.c_str(), CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(f.GetLength(), 0u);
    }
    EXPECT_EQ(contents(name), "");
    // Writing without create needs an existing file.
    CFile f;
    CFileException e;
    EXPECT_FALSE(f.Open(path("fehlt.bin").c_str(), CFile::modeWrite, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
}

TEST_F(FileTest, ErrorsNameCauseAndFile)
{
    struct Case {
        std::string name;
        UINT flags;
        int cause;
    };
    std::string plain = path("da.txt");
    put(plain, "x");
    const Case cases[] = {
        {path("fehlt.txt"), CFile::modeRead, CFileException::fileNotFound},
        {dir.string(), CFile::modeRead, CFileException::accessDenied},
        {plain + "/unter.txt", CFile::modeRead, CFileException::badPath},
        {path("kein/ordner.txt"), CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFile f;
        CFileException e;
        EXPECT_FALSE(f.Open(c.name.c_str(), c.flags, &e));
        EXPECT_FALSE(f.IsOpen());
        EXPECT_EQ(e.m_cause, c.cause);
        EXPECT_EQ(e.m_strFileName, CString(c.name));
        EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
        try {
            CFile thrown(c.name.c_str(), c.flags);
            ADD_FAILURE() << "opened";
        } catch (const CFileException& t) {
            EXPECT_EQ(t.m_cause, c.cause);
        }
    }
    CFile closed;
    char b;
    EXPECT_THROW(closed.Read(&b, 1), CFileException);
}

TEST_F(FileTest, StoredBackslashPathsOpen)
{
    EXPECT_EQ(platform::NativePath("C:\\daten\\x.csv"), "C:/daten/x.csv");
    EXPECT_EQ(platform::NativePath("daten\\x.csv"), "daten/x.csv");
    EXPECT_EQ(platform::NativePath("/tmp/a b/x.csv"), "/tmp/a b/x.csv");

    fs::create_directories(dir / "daten");
    put((dir / "daten" / "x.csv").string(), "1;2");
    std::string stored = dir.string() + "\\daten\\x.csv";
    CFile f(stored.c_str(), CFile::modeRead);
    EXPECT_EQ(f.GetFilePath(), CString((dir / "daten" / "x.csv").string()));
    char buf[3];
    EXPECT_EQ(f.Read(buf, 3), 3u);
    EXPECT_EQ(std::string(buf, 3), "1;2");
}

TEST_F(FileTest, NamesWithUmlautsOpenUnderTheirUtf8Name)
{
    // Inside the program the name is code page 1252; the file system holds UTF-8.
    const std::string stored = dir.string() + "/Größe.csv";
    EXPECT_EQ(platform::NativePath(stored), dir.string() + "/Gr\xC3\xB6\xC3\x9F" "e.csv");
    EXPECT_EQ(platform::NativePath(platform::NativePath(stored)), platform::NativePath(stored));
    {
        CFile f(stored.c_str(), CFile::modeCreate | CFile::modeWrite);
        f.Write("x", 1);
    }
    EXPECT_TRUE(fs::exists(fs::path(dir.string() + "/Gr\xC3\xB6\xC3\x9F" "e.csv")));
    CFile again(stored.c_str(), CFile::modeRead);
    EXPECT_EQ(again.GetLength(), 1u);
}

TEST_F(FileTest, TextLinesAreWrittenWithCrLf)
{
    std::string name = path("text.txt");
    {
        CStdioFile f(name.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        f.WriteString("Mulde;1,5\n");
        f.WriteString("");
        f.WriteString("zwei\nZeilen\n\n");
        f.WriteString("schon CR LF\r\n");
        f.WriteString("ohne Ende");
    }
    EXPECT_EQ(contents(name), "Mulde;1,5\r\nzwei\r\nZeilen\r\n\r\nschon CR LF\r\nohne Ende");
}

TEST_F(FileTest, TextLinesAreReadWithLfOrCrLf)
{
    struct Case {
        const char* what;
        std::string data;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"CR LF", "a;1\r\nb;2\r\n", {"a;1", "b;2"}},
        {"LF", "a;1\nb;2\n", {"a;1", "b;2"}},
        {"mixed, last line open", "a\r\nb\nc", {"a", "b", "c"}},
        {"empty lines", "\r\n\n\r\nx\r\n", {"", "", "", "x"}},
        {"empty file", "", {}},
        {"lone CR stays", "a\rb\n", {"a\rb"}},
        {"code page 1252", "Stra\xDF" "e\r\n", {"Stra\xDF" "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string name = path("lesen.txt");
        put(name, c.data);
        CStdioFile f(name.c_str(), CFile::modeRead | CFile::typeText);
        std::vector<std::string> lines;
        CString line;
        while (f.ReadString(line)) lines.push_back(line.str());
        EXPECT_EQ(lines, c.lines);
        EXPECT_FALSE(f.ReadString(line));
        EXPECT_TRUE(line.IsEmpty());
    }
}

TEST_F(FileTest, TextRoundTrip)
{
    std::string name = path("rund.txt");
    const std::vector<std::string> lines = {"Kopf;Wert", "", "A12_West;3,25", std::string(5000, 'x')};
    {
        CStdioFile f(name.c_str(), CFile::modeCreate | CFile::modeWrite);
        for (const auto& l : lines) f.WriteString((l + "\n").c_str());
    }
    CStdioFile f(name.c_str(), CFile::modeRead);
    std::vector<std::string> back;
    CString line;
    while (f.ReadString(line)) back.push_back(line.str());
    EXPECT_EQ(back, lines);
}

TEST_F(FileTest, MemoryFile)
{
    CMemFile m;
    m.Write("abc", 3);
    EXPECT_EQ(m.Seek(1, CFile::begin), 1u);
    m.Write("XYZ", 3);
    EXPECT_EQ(m.GetLength(), 4u);
    EXPECT_EQ(m.GetPosition(), 4u);
    std::vector<BYTE> data = m.Detach();
    EXPECT_EQ(std::string(data.begin(), data.end()), "aXYZ");
    EXPECT_EQ(m.GetLength(), 0u);

    CMemFile r(std::vector<BYTE>{1, 2, 3});
    BYTE b[4] = {};
    EXPECT_EQ(r.Read(b, 4), 3u);
    EXPECT_EQ(r.Read(b, 4), 0u);
    EXPECT_EQ(r.Seek(-2, CFile::end), 1u);
    EXPECT_EQ(r.Read(b, 1), 1u);
    EXPECT_EQ(b[0], 2);
    EXPECT_THROW(r.Seek(-1, CFile::begin), CFileException);
    EXPECT_EQ(r.Seek(10, CFile::begin), 10u);
    EXPECT_EQ(r.Read(b, 1), 0u);
}
