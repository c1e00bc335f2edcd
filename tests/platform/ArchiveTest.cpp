/*
 * Checks the binary archive against exact byte sequences and by reading back: primitives, length
 * prefixes, object records with their indices, ownership, broken input and files read in blocks.
 * Small serializable classes form the graphs; their constructors and destructors keep a shared
 * list of live instances, by which tests find leaks and TearDown frees what is left. The helper
 * store writes into memory, and loadCause reads and turns an archive exception into its cause
 * number. Objects read as references belong to that list, owned ones to their holder, so holders
 * must let go of their parts before the list is cleared.
 */
#include "platform/Archive.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Every instance is kept here, so that a test can free what an interrupted read created.
std::vector<CObject*>& created()
{
    // A function-local static exists from its first use on, so constructors can register whatever
    // the order of static initialisation. The returned reference lets callers change the one list.
    static std::vector<CObject*> v;
    return v;
}

// A deleted instance leaves the list: the archive frees what it read only in part.
void forget(CObject* o)
{
    auto& v = created();
    // remove gathers the remaining entries in front and erase cuts the tail; an object that is not
    // listed changes nothing.
    v.erase(std::remove(v.begin(), v.end(), o), v.end());
}

// The objects of these graphs are references: the list above frees them, not their holders.
template <class T>
struct Verweis {
    // A reference to the caller's pointer, not a copy: operator>> takes the wrapper by value and
    // still writes the caller's variable, which has to outlive the wrapper.
    T*& ziel;
};
// Deduces T from the pointer, so the declared type of a link also decides which class
// ReadReference asks for.
template <class T>
Verweis<T> ref(T*& ziel)
{
    return {ziel};
}
template <class T>
CArchive& operator>>(CArchive& ar, Verweis<T> v)
{
    // When reading throws, the assignment does not happen and the target keeps its former value.
    v.ziel = ReadReference<T>(ar);
    return ar;
}

// Frees the listed instances except those in keep. An owner whose part is also listed must let go
// of it first, or the part would be deleted twice.
void deleteAll(const std::vector<CObject*>& keep = {})
{
    // A copy, because the destructors call forget, which erases from the live list and would
    // invalidate a loop over it.
    const std::vector<CObject*> all = created();
    for (CObject* o : all)
        if (std::find(keep.begin(), keep.end(), o) == keep.end()) delete o;
}

// The leaf of the test graphs. Its record is the int and then the prefixed string, so a part with
// an empty name takes 4 + 1 = 5 bytes.
class CTeil : public CObject {
    DECLARE_SERIAL(CTeil)
public:
    CTeil() { created().push_back(this); }
    // Delegates to the default constructor, so the instance is registered exactly once.
    CTeil(int w, const char* n) : CTeil() { wert = w; name = n; }
    ~CTeil() override { forget(this); }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << wert << name;
        } else {
            // Keeps the schema number that the archive reports during this object's own read.
            schema = ar.GetObjectSchema();
            ar >> wert >> name;
        }
    }
    int wert = 0;
    CString name;
    UINT schema = 0;
};

class CSonderTeil : public CTeil {
    DECLARE_SERIAL(CSonderTeil)
public:
    void Serialize(CArchive& ar) override
    {
        // The base part goes first in both directions, which makes the record wert, name, faktor.
        // Registration in the list comes with the base class.
        CTeil::Serialize(ar);
        if (ar.IsStoring()) ar << faktor; else ar >> faktor;
    }
    double faktor = 0.0;
};

// Two leaf links and one link to another node are enough for shared children and cycles. The
// destructor frees none of them.
class CKnoten : public CObject {
    DECLARE_SERIAL(CKnoten)
public:
    CKnoten() { created().push_back(this); }
    ~CKnoten() override { forget(this); }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << name << links << rechts << weiter;
        } else {
            // Asked before and after the nested reads: a child of schema 1 in between must not
            // leave its number behind for this class of schema 2.
            schemaVorher = ar.GetObjectSchema();
            ar >> name >> ref(links) >> ref(rechts) >> ref(weiter);
            schemaNachher = ar.GetObjectSchema();
        }
    }
    CString name;
    CTeil* links = nullptr;
    CTeil* rechts = nullptr;
    CKnoten* weiter = nullptr;
    UINT schemaVorher = 0, schemaNachher = 0;
};

// Runtime class of its own missing: archived as its base.
class COhneKlasse : public CTeil {};

} // namespace

// Makes the classes known by name for reading; names and schema numbers appear literally in the
// byte lists below. CKnoten has 2 where the other two have 1, so a schema taken from the wrong
// class is noticed.
IMPLEMENT_SERIAL(CTeil, CObject, 1)
IMPLEMENT_SERIAL(CSonderTeil, CTeil, 1)
IMPLEMENT_SERIAL(CKnoten, CObject, 2)

namespace {

using Bytes = std::vector<BYTE>;

// Takes ints so that characters and values such as 0xFF can stand in one list; the cast keeps the
// low 8 bits.
Bytes bytes(std::initializer_list<int> list)
{
    Bytes b;
    for (int v : list) b.push_back(static_cast<BYTE>(v));
    return b;
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The bare characters without length or terminator; expected lists spell out the prefix
// themselves.
Bytes text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

Bytes store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    // Close hands the last buffered block to the file; a Detach before it would miss those bytes.
    ar.Close();
    return file.Detach();
}

// The cause of the archive exception that reading throws; -1 when it throws none.
int loadCause(const Bytes& data, const std::function<void(CArchive&)>& read)
{
    CMemFile file(data);
    CArchive ar(&file, CArchive::load);
    // Only archive exceptions become a number; any other exception escapes and fails the test.
    try {
        read(ar);
    } catch (const CArchiveException& e) {
        EXPECT_NE(std::string(e.what()), "");
        return e.m_cause;
    }
    return -1;
}

class ArchiveTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so instances of a test that broke off do not reach the next
    // one.
    void TearDown() override
    {
        deleteAll();
    }
};

} // namespace

TEST_F(ArchiveTest, PrimitivesAreLittleEndianWithFixedSizes)
{
    Bytes b = store([](CArchive& ar) {
        ar << BYTE(0xAB) << WORD(0x1234) << short(-2) << char('x') << int(-1) << LONG(0x01020304)
           << DWORD(0xA1B2C3D4) << unsigned(7) << true << false << BOOL(TRUE) << 1.0f << 1.0;
    });
    // WORD 0x1234 gives 34 12, and -2 as a short gives FE FF. A bool takes four bytes like BOOL,
    // so true, false and BOOL(TRUE) fill twelve. Together the values make 46 bytes.
    EXPECT_EQ(b, bytes({0xAB, 0x34, 0x12, 0xFE, 0xFF, 'x', 0xFF, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1,
                        0xD4, 0xC3, 0xB2, 0xA1, 7, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                        0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));

    BYTE by; WORD w; short s; char c; int i; LONG l; DWORD dw; unsigned u; bool t, f; BOOL bo; float fl; double d;
    // The reads repeat the order and types of the writes, because the bytes carry no type marks.
    EXPECT_EQ(loadCause(b, [&](CArchive& ar) { ar >> by >> w >> s >> c >> i >> l >> dw >> u >> t >> f >> bo >> fl >> d; }), -1);
    EXPECT_EQ(by, 0xAB);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(c, 'x');
    EXPECT_EQ(i, -1);
    EXPECT_EQ(l, 0x01020304);
    EXPECT_EQ(dw, 0xA1B2C3D4u);
    EXPECT_EQ(u, 7u);
    EXPECT_TRUE(t);
    EXPECT_FALSE(f);
    EXPECT_EQ(bo, TRUE);
    EXPECT_EQ(fl, 1.0f);
    EXPECT_EQ(d, 1.0);
}

TEST_F(ArchiveTest, StringLengthPrefixes)
{
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // Lengths up to 254 fit one byte. FF announces a WORD, so 255 already needs FF FF 00, and 300,
    // which is 0x012C, ends in 2C 01. From 0xFFFE on a DWORD follows FF FF FF, because a WORD of
    // 0xFFFE would give FF FE FF, the mark of a UTF-16 string.
    const Case cases[] = {
        {0, bytes({0x00})},
        {3, bytes({0x03})},
        {254, bytes({0xFE})},
        {255, bytes({0xFF, 0xFF, 0x00})},
        {300, bytes({0xFF, 0x2C, 0x01})},
        {0xFFFD, bytes({0xFF, 0xFD, 0xFF})},
        {0xFFFE, bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {70000, bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string s(c.length, 'a');
        // The running alphabet can show a shifted text, which a row of one letter would hide.
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>('a' + i % 26);
        Bytes b = store([&](CArchive& ar) { ar << CString(s); });
        EXPECT_EQ(b, c.prefix + text(s));
        // Starts with text, so reading the empty string must really overwrite it.
        CString back("vorher");
        EXPECT_EQ(loadCause(b, [&](CArchive& ar) { ar >> back; }), -1);
        EXPECT_EQ(back.str(), s);
    }
    // Code page 1252 bytes travel unchanged; a literal is a string, not a BOOL.
    EXPECT_EQ(store([](CArchive& ar) { ar << "Straße"; }), bytes({6, 'S', 't', 'r', 'a', 0xDF, 'e'}));
}

TEST_F(ArchiveTest, Counts)
{
    struct Case {
        std::size_t count;
        Bytes data;
    };
    // Below 0xFFFF the count is a bare WORD. 0xFFFF itself is the mark that a DWORD follows, so
    // that count needs six bytes.
    const Case cases[] = {
        {0, bytes({0x00, 0x00})},
        {5, bytes({0x05, 0x00})},
        {0xFFFE, bytes({0xFE, 0xFF})},
        {0xFFFF, bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {70000, bytes({0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Bytes b = store([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(b, c.data);
        // A count promises at least as many bytes to follow.
        Bytes full = b + Bytes(c.count, 0);
        DWORD n = 0;
        EXPECT_EQ(loadCause(full, [&](CArchive& ar) { n = ar.ReadCount(); }), -1);
        EXPECT_EQ(n, c.count);
        // Zero has no shorter case, and count - 1 would wrap around. With a count of 5 only 4
        // bytes follow here, and ReadCount itself throws.
        if (c.count > 0) {
            Bytes shortOne = b + Bytes(c.count - 1, 0);
            EXPECT_EQ(loadCause(shortOne, [](CArchive& ar) { ar.ReadCount(); }), CArchiveException::endOfFile);
        }
    }
}

TEST_F(ArchiveTest, ObjectRecordsByteForByte)
{
    auto* a = new CTeil(7, "ab");
    auto* b = new CTeil(8, "");
    Bytes data = store([&](CArchive& ar) {
        ar << a;                            // new class (index 1), object 2
        ar << b;                            // class back-reference, object 3
        ar << a;                            // object back-reference
        ar << static_cast<CTeil*>(nullptr); // null
        ar << nullptr;
    });
    // FF FF opens a new class: schema WORD 1, name length 5, the name, then the object's data. 01
    // 80 is 0x8001, where the top bit marks a class index; 02 00 without that bit is object 2, and
    // 00 00 is null.
    Bytes expected = bytes({0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00}) + text("CTeil") + bytes({7, 0, 0, 0, 2, 'a', 'b'})
                   + bytes({0x01, 0x80, 8, 0, 0, 0, 0})
                   + bytes({0x02, 0x00})
                   + bytes({0x00, 0x00})
                   + bytes({0x00, 0x00});
    EXPECT_EQ(data, expected);

    // rd and re start on a live object, so they pass the checks only if the read really assigns
    // null.
    CTeil *ra = nullptr, *rb = nullptr, *rc = nullptr, *rd = a, *re = a;
    EXPECT_EQ(loadCause(data, [&](CArchive& ar) { ar >> ref(ra) >> ref(rb) >> ref(rc) >> ref(rd) >> ref(re); }), -1);
    ASSERT_NE(ra, nullptr);
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(ra->wert, 7);
    EXPECT_EQ(ra->name, "ab");
    EXPECT_EQ(ra->schema, 1u);
    EXPECT_EQ(rb->wert, 8);
    // The back-reference gives the instance already read, not a copy.
    EXPECT_EQ(rc, ra);
    EXPECT_EQ(rd, nullptr);
    EXPECT_EQ(re, nullptr);
}

TEST_F(ArchiveTest, NestedObjectsShareAChildAndCloseACycle)
{
    auto* kind = new CSonderTeil;
    kind->wert = 42;
    kind->name = "Kind";
    kind->faktor = 0.25;
    auto* k1 = new CKnoten;
    auto* k2 = new CKnoten;
    k1->name = "eins";
    k1->links = kind;
    k1->rechts = kind;
    k1->weiter = k2;
    k2->name = "zwei";
    k2->links = kind;
    // Closes the cycle k1, k2, k1. Writing can end only because k1 has its index before its own
    // links are written.
    k2->weiter = k1;

    Bytes data = store([&](CArchive& ar) {
        ar.WriteCount(1);
        ar << k1;
    });
    // The shared child is written once: one class record, one record of its data.
    std::string raw(data.begin(), data.end());
    EXPECT_EQ(raw.find("CSonderTeil"), raw.rfind("CSonderTeil"));
    EXPECT_EQ(raw.find("Kind"), raw.rfind("Kind"));
    EXPECT_EQ(raw.find("CKnoten"), raw.rfind("CKnoten"));

    CKnoten* r1 = nullptr;
    EXPECT_EQ(loadCause(data, [&](CArchive& ar) {
                  EXPECT_EQ(ar.ReadCount(), 1u);
                  ar >> ref(r1);
              }), -1);
    ASSERT_NE(r1, nullptr);
    // The reader builds a new instance; the original is still alive beside it.
    EXPECT_NE(r1, k1);
    EXPECT_EQ(r1->name, "eins");
    ASSERT_NE(r1->links, nullptr);
    // The link is declared as CTeil, and the class name in the record makes it a CSonderTeil
    // again. This is an ASSERT because the static_cast below relies on it.
    ASSERT_EQ(r1->links->GetRuntimeClass(), RUNTIME_CLASS(CSonderTeil));
    EXPECT_EQ(r1->links, r1->rechts);
    auto* rk = static_cast<CSonderTeil*>(r1->links);
    EXPECT_EQ(rk->wert, 42);
    EXPECT_EQ(rk->faktor, 0.25);
    ASSERT_NE(r1->weiter, nullptr);
    EXPECT_EQ(r1->weiter->name, "zwei");
    EXPECT_EQ(r1->weiter->links, rk);
    EXPECT_EQ(r1->weiter->rechts, nullptr);
    // This link is resolved while r1 is still being read, so an object has to be in the reader's
    // index table before its Serialize runs.
    EXPECT_EQ(r1->weiter->weiter, r1);
    // The schema seen by each object's Serialize is its own, before and after its children.
    EXPECT_EQ(r1->schemaVorher, 2u);
    EXPECT_EQ(r1->schemaNachher, 2u);
    EXPECT_EQ(rk->schema, 1u);
}

TEST_F(ArchiveTest, LargeIndicesUseTheLongForm)
{
    // Class 1, then objects 2 .. 0x7FFF, then class CKnoten 0x8000 with objects 0x8001, 0x8002.
    std::vector<CTeil*> teile;
    // 0x7FFE objects take the indices 2 to 0x7FFF, one short of the bit that marks a class in a
    // WORD.
    for (int i = 0; i < 0x7FFE; ++i) teile.push_back(new CTeil(i, ""));
    auto* k1 = new CKnoten;
    auto* k2 = new CKnoten;
    Bytes data = store([&](CArchive& ar) {
        for (CTeil* t : teile) ar << t;
        ar << teile.back() << teile.front();
        ar << k1 << k2;
    });
    // Each CTeil after the first: class reference, int, empty name.
    std::size_t first = 6 + 5 + 5;
    // The first record is 6 bytes of header, 5 of name and 5 of data. With 32765 further records
    // of 7 bytes the tail starts at 16 + 229355 = 229371.
    std::size_t tail = first + (teile.size() - 1) * 7;
    ASSERT_GT(data.size(), tail);
    Bytes rest(data.begin() + static_cast<long>(tail), data.end());
    Bytes knoten = bytes({0, 0, 0, 0, 0, 0, 0});                // name, three null pointers
    // FF 7F is 0x7FFF, the mark that a DWORD index follows, so object 0x7FFF itself already needs
    // the long form. For a class the top bit of the DWORD is set: 0x80008000 gives 00 80 00 80.
    Bytes expected = bytes({0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00})  // object 0x7FFF
                   + bytes({0x02, 0x00})                          // object 2
                   + bytes({0xFF, 0xFF, 0x02, 0x00, 0x07, 0x00}) + text("CKnoten") + knoten
                   + bytes({0xFF, 0x7F, 0x00, 0x80, 0x00, 0x80}) + knoten;  // class 0x8000
    EXPECT_EQ(rest, expected);

    std::vector<CTeil*> back(teile.size());
    CTeil *last = nullptr, *firstAgain = nullptr;
    CKnoten *r1 = nullptr, *r2 = nullptr;
    EXPECT_EQ(loadCause(data, [&](CArchive& ar) {
                  for (CTeil*& t : back) ar >> ref(t);
                  ar >> ref(last) >> ref(firstAgain) >> ref(r1) >> ref(r2);
              }), -1);
    EXPECT_EQ(last, back.back());
    // wert counts from 0, so the last of 0x7FFE parts carries 0x7FFD.
    EXPECT_EQ(last->wert, 0x7FFD);
    EXPECT_EQ(firstAgain, back.front());
    ASSERT_NE(r2, nullptr);
    EXPECT_NE(r1, r2);
    EXPECT_EQ(r2->GetRuntimeClass(), RUNTIME_CLASS(CKnoten));
}

TEST_F(ArchiveTest, BrokenInputGivesArchiveExceptions)
{
    // A valid header and valid data. Read first, they take class index 1 and object index 2, which
    // two of the cases then name in the wrong role: 0x0001 as an object, 0x8002 as a class.
    Bytes teilClass = bytes({0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00}) + text("CTeil");
    Bytes teilData = bytes({1, 0, 0, 0, 0});
    auto readTeil = [](CArchive& ar) { ReadReference<CTeil>(ar); };
    // With nullptr no class is required, so a failure comes from the input and not from a type
    // check.
    auto readAny = [](CArchive& ar) { ar.ReadObject(nullptr); };
    auto readTwo = [](CArchive& ar) { ar.ReadObject(nullptr); ar.ReadObject(nullptr); };
    struct Case {
        const char* what;
        Bytes data;
        std::function<void(CArchive&)> read;
        int cause;
    };
    // The large indices are DWORDs after FF 7F: 0x00010000 for an object, 0x80010000 for a class.
    // The count row claims 70000 with two bytes behind it, the string row 300 with two.
    const Case cases[] = {
        {"empty file", Bytes{}, readAny, CArchiveException::endOfFile},
        {"unknown class", bytes({0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}) + text("CUnbekannt") + teilData, readAny, CArchiveException::badClass},
        {"class name of another case", bytes({0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00}) + text("cteil") + teilData, readAny, CArchiveException::badClass},
        {"class name with a zero", bytes({0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00}) + text("CTeil") + bytes({0}) + teilData, readAny, CArchiveException::badClass},
        {"class not archivable", bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x00}) + text("CObject"), readAny, CArchiveException::badClass},
        {"wrong schema", bytes({0xFF, 0xFF, 0x02, 0x00, 0x05, 0x00}) + text("CTeil") + teilData, readAny, CArchiveException::badSchema},
        {"class name beyond the end", bytes({0xFF, 0xFF, 0x01, 0x00, 0xFF, 0xFF}) + text("CTeil"), readAny, CArchiveException::endOfFile},
        {"object index out of range", bytes({0x05, 0x00}), readAny, CArchiveException::badIndex},
        {"class index 0", bytes({0x00, 0x80}), readAny, CArchiveException::badIndex},
        {"class index out of range", bytes({0x03, 0x80}), readAny, CArchiveException::badIndex},
        {"large object index out of range", bytes({0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}), readAny, CArchiveException::badIndex},
        {"large class index out of range", bytes({0xFF, 0x7F, 0x00, 0x00, 0x01, 0x80}), readAny, CArchiveException::badIndex},
        {"object index naming a class", teilClass + teilData + bytes({0x01, 0x00}), readTwo, CArchiveException::badIndex},
        {"class index naming an object", teilClass + teilData + bytes({0x02, 0x80}), readTwo, CArchiveException::badIndex},
        {"object of another class", bytes({0xFF, 0xFF, 0x02, 0x00, 0x07, 0x00}) + text("CKnoten") + bytes({0, 0, 0, 0, 0, 0, 0}),
         readTeil, CArchiveException::badClass},
        {"string longer than the file", bytes({0xFF, 0x2C, 0x01, 'a', 'b'}), [](CArchive& ar) { CString s; ar >> s; }, CArchiveException::endOfFile},
        {"huge string length", bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), [](CArchive& ar) { CString s; ar >> s; }, CArchiveException::endOfFile},
        {"UTF-16 string", bytes({0xFF, 0xFE, 0xFF, 0x01, 'a', 0}), [](CArchive& ar) { CString s; ar >> s; }, CArchiveException::generic},
        {"count beyond the file", bytes({0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00, 0, 0}), [](CArchive& ar) { ar.ReadCount(); }, CArchiveException::endOfFile},
        {"double cut short", bytes({0, 0, 0, 0}), [](CArchive& ar) { double d; ar >> d; }, CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(loadCause(c.data, c.read), c.cause);
    }
}

TEST_F(ArchiveTest, MessagesNameTheProblem)
{
    // FF FE FF marks a UTF-16 string, here of one character; the message has to name the encoding.
    CMemFile file(bytes({0xFF, 0xFE, 0xFF, 0x01, 'a', 0}));
    CArchive ar(&file, CArchive::load);
    CString s;
    try {
        ar >> s;
        // FAIL returns from the test, so a missing exception does not run on into the second part.
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_NE(std::string(e.what()).find("UTF-16"), std::string::npos) << e.what();
    }
    Bytes unknown = bytes({0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}) + text("CUnbekannt");
    CMemFile file2(unknown);
    CArchive ar2(&file2, CArchive::load);
    try {
        ar2.ReadObject(nullptr);
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        // The class name must stand in a field of its own as well as in the text.
        EXPECT_EQ(e.m_strDetail, "CUnbekannt");
        EXPECT_NE(std::string(e.what()).find("CUnbekannt"), std::string::npos) << e.what();
    }
}

TEST_F(ArchiveTest, EveryTruncationIsAnEndOfFile)
{
    auto* kind = new CTeil(3, "Kind");
    auto* k = new CKnoten;
    k->name = "Knoten";
    k->links = kind;
    k->rechts = kind;
    // Points at itself, the smallest cycle: the link refers to the index of the object still being
    // read.
    k->weiter = k;
    Bytes data = store([&](CArchive& ar) {
        // Gives the cuts different places to hit: a double, a string with a three-byte prefix, a
        // count, class headers, nested objects and, in the last two bytes, a back-reference.
        ar << 3.761 << CString(std::string(300, 'x'));
        ar.WriteCount(2);
        ar << k << kind;
    });
    auto read = [](CArchive& ar) {
        double v;
        CString s;
        CObject *a, *b;
        ar >> v >> s;
        ar.ReadCount();
        ar >> ref(a) >> ref(b);
    };
    // The uncut data must read without an exception, or the loop below would prove nothing.
    EXPECT_EQ(loadCause(data, read), -1);
    // n stops one short of the full size, so at least the last byte is missing. A cut between two
    // fields counts too: the next read finds nothing left.
    for (std::size_t n = 0; n < data.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(loadCause(Bytes(data.begin(), data.begin() + static_cast<long>(n)), read), CArchiveException::endOfFile);
    }
}

TEST_F(ArchiveTest, CorruptedBytesNeverCrash)
{
    auto* kind = new CSonderTeil;
    kind->name = "Kind";
    auto* k1 = new CKnoten;
    auto* k2 = new CKnoten;
    k1->links = kind;
    k1->weiter = k2;
    k2->rechts = kind;
    k2->weiter = k1;
    Bytes data = store([&](CArchive& ar) {
        ar.WriteCount(3);
        ar << k1 << k2 << kind;
    });
    // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random(12345);
    int failures = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes broken = data;
        int flips = 1 + static_cast<int>(random() % 3);
        // The random value may equal the old one and a position may come up twice, so a round can
        // also end without an exception.
        for (int i = 0; i < flips; ++i) broken[random() % broken.size()] = static_cast<BYTE>(random());
        int cause = loadCause(broken, [](CArchive& ar) {
            // The count may be damaged too. ReadCount refuses more than the bytes that remain,
            // which bounds the loop.
            DWORD n = ar.ReadCount();
            for (DWORD i = 0; i < n; ++i) ar.ReadObject(RUNTIME_CLASS(CObject));
        });
        if (cause != -1) ++failures;
        // Clears the round's objects at once; the three originals stay for TearDown.
        deleteAll({kind, k1, k2});
    }
    // No single round has a fixed outcome; this makes sure that the damage reaches the reader at
    // all.
    EXPECT_GT(failures, 0);
}

TEST_F(ArchiveTest, RequiredClassAcceptsDerivedClasses)
{
    auto* s = new CSonderTeil;
    auto* k = new CKnoten;
    // Three records: the object, a back-reference to it, and an object of an unrelated class.
    Bytes data = store([&](CArchive& ar) { ar << s << s << k; });
    EXPECT_EQ(loadCause(data, [](CArchive& ar) {
                  CTeil* t = ReadReference<CTeil>(ar);
                  EXPECT_TRUE(t->IsKindOf(RUNTIME_CLASS(CSonderTeil)));
                  // A back-reference is checked as well.
                  ar.ReadObject(RUNTIME_CLASS(CKnoten));
              }), CArchiveException::badClass);
    // With fitting types the same bytes read through: o is first the object t points to, then the
    // node.
    EXPECT_EQ(loadCause(data, [](CArchive& ar) {
                  CSonderTeil* t;
                  CObject* o;
                  ar >> ref(t) >> ref(o) >> ref(o);
              }), -1);
}

TEST_F(ArchiveTest, DirectionAndClassMistakesAreReported)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    EXPECT_TRUE(ar.IsStoring());
    EXPECT_FALSE(ar.IsLoading());
    int i = 0;
    // ADD_FAILURE lets the test go on. The refused read must leave the archive usable, because it
    // is written to below.
    try {
        ar >> i;
        ADD_FAILURE() << "read from a storing archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
    // A class without a runtime class of its own is written as its base and refused
    // when read into a pointer of its own type.
    auto* ohne = new COhneKlasse;
    ar << static_cast<CTeil*>(ohne);
    ar.Close();
    // The record names CTeil, so the reader creates a CTeil, and that is no COhneKlasse.
    EXPECT_EQ(loadCause(file.Data(), [](CArchive& in) { ReadReference<COhneKlasse>(in); }), CArchiveException::badClass);

    CMemFile input(bytes({1, 2, 3, 4}));
    CArchive in(&input, CArchive::load);
    EXPECT_TRUE(in.IsLoading());
    try {
        in << 5;
        ADD_FAILURE() << "write to a loading archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
    in >> i;
    // The refused write consumed nothing: the bytes 1 2 3 4 are still there and read
    // little-endian.
    EXPECT_EQ(i, 0x04030201);
    BYTE raw[4];
    // At the end a raw Read reports a count of 0 and does not throw.
    EXPECT_EQ(in.Read(raw, 4), 0u);
}

TEST_F(ArchiveTest, RoundTripThroughAFile)
{
    // The process id keeps runs at the same time out of one another's directory.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kalvena-archive-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string name = (dir / "modell.qxd").string();
    {
        CFile file(name.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        CArchive ar(&file, CArchive::store);
        auto* t = new CTeil(5, "Mulde");
        ar << 3.761 << t << t;
        const char raw[] = "roh";
        // Three bytes without the terminating zero; the zeroed raw[4] of the reader supplies it
        // for EXPECT_STREQ.
        ar.Write(raw, 3);
        // The archive closes first, because its last block still has to go into the open file.
        ar.Close();
        file.Close();
    }
    {
        CFile file(name.c_str(), CFile::modeRead | CFile::typeBinary);
        CArchive ar(&file, CArchive::load);
        EXPECT_EQ(ar.m_strFileName, CString(name));
        double v = 0;
        CTeil *a = nullptr, *b = nullptr;
        ar >> v >> ref(a) >> ref(b);
        char raw[4] = {};
        EXPECT_EQ(ar.Read(raw, 4), 3u);
        EXPECT_EQ(v, 3.761);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->name, "Mulde");
        EXPECT_EQ(a, b);
        EXPECT_STREQ(raw, "roh");
        // Here a field read throws, where the raw Read above asked for 4 and simply returned 3.
        try {
            BYTE x;
            ar >> x;
            ADD_FAILURE() << "read past the end";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
            EXPECT_EQ(e.m_strFileName, CString(name));
        }
    }
    std::filesystem::remove_all(dir);
}

// The archive reads and writes its file a block at a time. Whoever goes to the file itself,
// through GetFile or after the archive, finds it where the archive's fields end; reading across
// blocks, and a field longer than a block, give what was written.
TEST_F(ArchiveTest, TheFileStandsWhereTheArchivesFieldsEndThroughItsBlocks)
{
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kalvena-archive-block-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string name = (dir / "bloecke.qxd").string();
    // 40000 is below 0xFFFE, so the length prefix is three bytes, the 3 in the sums below.
    const CString lang(std::string(40000, 'x').c_str());
    const int n = 5000; // 5,000 doubles and ints: several blocks
    {
        CFile file(name.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary);
        CArchive ar(&file, CArchive::store);
        for (int i = 0; i < n; ++i) ar << i << i * 0.5;
        ar << lang;
        // A caller's own bytes in the middle of the archive, as the bitmap writes itself.
        CFile* direkt = ar.GetFile();
        // 5000 pairs of 4 + 8 bytes, the prefix and the text: 60000 + 3 + 40000 = 100003. GetFile
        // has to write out the buffered block first, or the direct bytes would land ahead of
        // fields written before them.
        EXPECT_EQ(direkt->GetPosition(), static_cast<ULONGLONG>(n * 12 + 3 + lang.GetLength()));
        direkt->Write("DIREKT", 6);
        ar << 77 << CString("Ende");
        ar.Close();
        // Six direct bytes, four for 77 and five for the prefixed "Ende" bring the length to
        // 100018.
        EXPECT_EQ(file.GetLength(), static_cast<ULONGLONG>(n * 12 + 3 + lang.GetLength() + 6 + 4 + 5));
        // The same file read back, without closing it in between.
        file.SeekToBegin();
        CArchive ein(&file, CArchive::load);
        for (int i = 0; i < n; ++i) {
            // A fresh -1 in each pass, so a read that assigns nothing cannot go unnoticed.
            int k = -1;
            double d = -1;
            ein >> k >> d;
            ASSERT_EQ(k, i);
            ASSERT_EQ(d, i * 0.5);
        }
        CString gelesen;
        ein >> gelesen;
        EXPECT_EQ(gelesen, lang);
        char roh[7] = {};
        // The archive has read ahead, yet the file must stand at 100003 again. After the direct
        // read the archive goes on at 100009, behind those six bytes.
        CFile* hier = ein.GetFile();
        EXPECT_EQ(hier->GetPosition(), static_cast<ULONGLONG>(n * 12 + 3 + lang.GetLength()));
        EXPECT_EQ(hier->Read(roh, 6), 6u);
        EXPECT_STREQ(roh, "DIREKT");
        int sieben = 0;
        ein >> sieben;
        EXPECT_EQ(sieben, 77);
        ein.Close();
        // Closed, the archive gives back what it read ahead.
        EXPECT_EQ(file.GetPosition(), file.GetLength() - 5);
        // "Ende" was not read, so five bytes are left: the length byte and four letters. The
        // comparison therefore starts at ende + 1.
        char ende[6] = {};
        EXPECT_EQ(file.Read(ende, 5), 5u);
        EXPECT_EQ(std::string(ende + 1, 4), "Ende");
    }
    {
        // A raw read longer than a block after a few fields, and a short one at the end.
        CFile file(name.c_str(), CFile::modeRead | CFile::typeBinary);
        CArchive ar(&file, CArchive::load);
        int erstes = -1;
        ar >> erstes;
        EXPECT_EQ(erstes, 0);
        // Room for the whole file, so more is asked for than is left after the first int: 100018 -
        // 4 = 100014 bytes come back.
        std::vector<char> mitte(static_cast<size_t>(file.GetLength()));
        const UINT gelesen = ar.Read(mitte.data(), static_cast<UINT>(mitte.size()));
        EXPECT_EQ(gelesen, static_cast<UINT>(file.GetLength() - 4));
        EXPECT_EQ(std::string(mitte.data() + gelesen - 4, 4), "Ende");
        EXPECT_EQ(ar.Read(mitte.data(), 10), 0u);
    }
    std::filesystem::remove_all(dir);
}

namespace {

// A holder that owns its parts: reads them with ReadOwned, as the model's readers do.
class CBesitzer : public CObject {
    DECLARE_SERIAL(CBesitzer)
public:
    CBesitzer() { created().push_back(this); }
    // Deleting a null slot does nothing, so a holder with one part or none can be freed as well.
    // The two slots must not hold the same part.
    ~CBesitzer() override
    {
        forget(this);
        delete erster;
        delete zweiter;
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << erster << zweiter;
            return;
        }
        // The first part is stored before the second is read. If that read throws, the destructor
        // finds the first part here and frees it.
        erster = ReadOwned<CTeil>(ar);
        zweiter = ReadOwned<CTeil>(ar);
    }
    // Null from the start, because the destructor may run before Serialize has filled the slots.
    CTeil* erster = nullptr;
    CTeil* zweiter = nullptr;
};

} // namespace

IMPLEMENT_SERIAL(CBesitzer, CObject, 1)

TEST_F(ArchiveTest, AnObjectHasOneOwnerAndAHalfReadOneIsFreed)
{
    auto* teil = new CTeil(1, "Teil");
    auto* andererTeil = new CTeil(2, "anders");
    auto* a = new CBesitzer;
    auto* b = new CBesitzer;
    // Written as one object in two owners: the second gets a reference to the first.
    a->erster = teil;
    b->erster = teil;
    // Index 1 is the holder class, 2 is a, 3 the part's class and 4 the part, so the slot of b is
    // only the back-reference 04 00.
    Bytes geteilt = store([&](CArchive& ar) { ar << a << b; });
    // One owning, one plain reference: the plain reader may read it back.
    Bytes einmal = store([&](CArchive& ar) {
        ar << a;
        ar << teil;
    });
    // Leaves a with two empty slots for the next record, while b takes the other part.
    a->erster = nullptr;
    b->erster = andererTeil;
    // The holder itself in its own part slot: it would own itself.
    Bytes selbst = store([&](CArchive& ar) { ar << a; });
    // The parts are in the list themselves, so the holders must let go of them before deleteAll.
    a->erster = nullptr;
    b->erster = nullptr;
    deleteAll();
    ASSERT_TRUE(created().empty());

    CObject *x = nullptr, *y = nullptr;
    EXPECT_EQ(loadCause(geteilt, [&](CArchive& ar) {
                  x = ar.ReadOwnedObject(nullptr);
                  y = ar.ReadOwnedObject(nullptr);
              }), CArchiveException::badIndex);
    // The first holder was read whole and is the caller's; the second was half read and is gone.
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(y, nullptr);
    EXPECT_EQ(created().size(), 2u) << "the first holder and its part, nothing of the second";
    delete x;
    EXPECT_TRUE(created().empty());

    CObject* r = nullptr;
    x = nullptr;
    EXPECT_EQ(loadCause(einmal, [&](CArchive& ar) {
                  // ReadObject returns a plain reference: r is the part that x owns, and deleting
                  // x frees it.
                  x = ar.ReadOwnedObject(nullptr);
                  r = ar.ReadObject(nullptr);
              }), -1);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(r, static_cast<CBesitzer*>(x)->erster);
    delete x;
    EXPECT_TRUE(created().empty());

    // A part slot that refers back to an object still being read is refused.
    Bytes zurueck = selbst;
    // Patch the first part (a null, WORD 0) into a reference to object index 2: the holder.
    const std::size_t ende = zurueck.size();
    // The record is 6 bytes of header, 9 of name and two null WORDs, 19 in all. Byte ende - 4 is
    // the low byte of the first slot, so 2 and 0 turn it into object 2.
    ASSERT_GE(ende, 4u);
    zurueck[ende - 4] = 2;
    zurueck[ende - 3] = 0;
    x = nullptr;
    // The cause is left open; what counts is that reading fails, the caller gets nothing and the
    // half-read holder is freed.
    EXPECT_NE(loadCause(zurueck, [&](CArchive& ar) { x = ar.ReadOwnedObject(nullptr); }), -1);
    EXPECT_EQ(x, nullptr);
    EXPECT_TRUE(created().empty());
}

namespace {

// A holder that makes its part as it is made and reads the part's record into it, as the
// model's elements do with the parts their default constructor made.
class CTeilhaber : public CObject {
    DECLARE_SERIAL(CTeilhaber)
public:
    // The initialiser makes and registers the part before the body registers the holder, so a new
    // holder adds two entries to the list.
    CTeilhaber() : teil(new CTeil(-1, "vorgabe")) { created().push_back(this); }
    ~CTeilhaber() override
    {
        forget(this);
        delete teil;
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << teil;
            return;
        }
        // Returns teil itself when the record was read into it, another object when the class
        // differs, and null for a null record. Only the second case replaces the part; without the
        // comparison the part just read would be deleted. If the read throws, teil still points at
        // the old part and the destructor frees it.
        CTeil* gelesen = ReadOwnedInto<CTeil>(ar, teil);
        if (gelesen && gelesen != teil) {
            delete teil;
            teil = gelesen;
        }
    }
    CTeil* teil;
};

} // namespace

IMPLEMENT_SERIAL(CTeilhaber, CObject, 1)

// A part of the holder's own class is read into the part the holder made, not into a second
// one that would only replace it; a part of another class comes as a new object, a null leaves
// the holder's part; a part that breaks off is freed once, with its holder.
TEST_F(ArchiveTest, APartOfItsOwnClassIsReadIntoThePartTheHolderMade)
{
    auto* teilhaber = new CTeilhaber;
    teilhaber->teil->wert = 7;
    teilhaber->teil->name = "gelesen";
    const Bytes gleich = store([&](CArchive& ar) { ar << teilhaber; });
    // Assigning the pointer frees nothing, so the old part is deleted by hand before the slot gets
    // another.
    delete teilhaber->teil;
    auto* sonder = new CSonderTeil;
    sonder->wert = 8;
    sonder->faktor = 2.5;
    teilhaber->teil = sonder;
    const Bytes anders = store([&](CArchive& ar) { ar << teilhaber; });
    delete teilhaber->teil;
    teilhaber->teil = nullptr;
    const Bytes keins = store([&](CArchive& ar) { ar << teilhaber; });
    teilhaber->teil = new CTeil;
    delete teilhaber;
    ASSERT_TRUE(created().empty());

    CObject* x = nullptr;
    ASSERT_EQ(loadCause(gleich, [&](CArchive& ar) { x = ar.ReadOwnedObject(nullptr); }), -1);
    auto* h = dynamic_cast<CTeilhaber*>(x);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->teil->wert, 7);
    EXPECT_EQ(h->teil->name, "gelesen");
    EXPECT_EQ(created().size(), 2u) << "the holder and the one part it made, read into";
    delete x;

    ASSERT_EQ(loadCause(anders, [&](CArchive& ar) { x = ar.ReadOwnedObject(nullptr); }), -1);
    h = dynamic_cast<CTeilhaber*>(x);
    ASSERT_NE(h, nullptr);
    // The part made by the constructor is a plain CTeil, so the cast succeeds only if the object
    // from the record took its place.
    auto* s = dynamic_cast<CSonderTeil*>(h->teil);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->faktor, 2.5);
    EXPECT_EQ(created().size(), 2u) << "the part it made was replaced by the one read";
    delete x;

    ASSERT_EQ(loadCause(keins, [&](CArchive& ar) { x = ar.ReadOwnedObject(nullptr); }), -1);
    h = dynamic_cast<CTeilhaber*>(x);
    ASSERT_NE(h, nullptr);
    // The name comes from the constructor, which shows that the null record left that part in
    // place.
    EXPECT_EQ(h->teil->name, "vorgabe");
    delete x;

    // The part's name cut short: read into the holder's part, it is freed once, with the holder.
    Bytes abgebrochen(gleich.begin(), gleich.end() - 2);
    // The prefix still promises the 7 letters of "gelesen" while 5 are left, so the read breaks
    // off inside the part, after its wert.
    x = nullptr;
    EXPECT_EQ(loadCause(abgebrochen, [&](CArchive& ar) { x = ar.ReadOwnedObject(nullptr); }), CArchiveException::endOfFile);
    EXPECT_EQ(x, nullptr);
    EXPECT_TRUE(created().empty());
}
