/*
 * Reads and writes a document's byte stream through one 16384-byte block buffer, and on top of it
 * the tagged records that let a graph of objects be stored and rebuilt. Fields pass through
 * writeRaw or readExact, which check that the archive is open and runs in the right direction.
 * Classes and objects share one numbering in the order they first appear; writer and reader must
 * count identically, or back-references would point at the wrong entry. While loading, loadMap_
 * also records who owns each object, which decides what is deleted when a read fails or an object
 * is discarded.
 */
#include "platform/Archive.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/File.h"
#include "platform/Resources.h"

static_assert(std::endian::native == std::endian::little, "the archive layout is little-endian");

namespace {

// Index 0 is reserved for null, which is why both the numbering and the lookups begin at 1.
constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
// Announces that a 32-bit tag follows. Indexes up to 0x7FFE therefore fit into the 16-bit form,
// and a class reference there reaches at most 0xFFFE, so it cannot be mistaken for kNewClassTag.
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000;
constexpr DWORD kMaxMapCount = 0x3FFFFFFE;
// The block the file is read and written in.
constexpr std::size_t kBlock = 16384;
// Deep enough for any model, shallow enough for the stack with a hostile file.
constexpr int kMaxDepth = 1000;

CString text(unsigned id, const char* fallback)
{
    const char* s = platform::FindString("platform", id);
    return CString(s ? s : fallback);
}

} // namespace

CArchiveException::CArchiveException(int cause, const CString& fileName, const CString& detail)
    : m_cause(cause), m_strFileName(fileName), m_strDetail(detail)
{
}

CString CArchiveException::GetErrorMessage() const
{
    // A cause outside the enumeration is shown as generic, so the text number stays within the
    // range of known causes.
    int cause = m_cause >= none && m_cause <= badSchema ? m_cause : generic;
    CString message = text(61000 + cause, "Archive error");
    if (!m_strDetail.IsEmpty()) message += " (" + m_strDetail + ")";
    if (!m_strFileName.IsEmpty()) message += "\n" + text(61019, "File:") + " " + m_strFileName;
    return message;
}

CString CArchiveException::AppendDetail(const CString& text) const
{
    return m_strDetail.IsEmpty() ? text : text + "\n" + m_strDetail;
}

// A loading archive starts at the file's current position, so it may begin in the middle of a
// file. The length is taken once, here, and every later limit check measures against it.
CArchive::CArchive(CFile* file, UINT mode) : file_(file), loading_((mode & load) != 0)
{
    if (file_) {
        m_strFileName = file_->GetFilePath();
        if (loading_) {
            position_ = file_->GetPosition();
            end_ = file_->GetLength();
        }
        buffer_.resize(kBlock);
    }
    loadMap_.push_back({}); // index 0: null
}

// An exception must not leave a destructor, so a failed write is swallowed here. A caller who
// needs to know whether the data reached the file has to call Close, after which this does
// nothing.
CArchive::~CArchive()
{
    if (!file_) return;
    try {
        sync();
        if (!loading_) file_->Flush();
    } catch (...) {
    }
}

void CArchive::fail(int cause, const CString& detail) const
{
    throw CArchiveException(cause, m_strFileName, detail);
}

void CArchive::checkOpen() const
{
    if (!file_) fail(CArchiveException::generic, text(61013, "closed"));
}

void CArchive::need(std::uint64_t bytes)
{
    if (resync_) resync();
    // Written as a subtraction so that a huge count cannot overflow a sum; the min keeps the
    // difference from wrapping when a caller has moved the file past its end. With position 90 and
    // length 100, 10 bytes pass and 11 throw.
    if (bytes > end_ - std::min(position_, end_)) fail(CArchiveException::endOfFile);
}

void CArchive::resync()
{
    resync_ = false;
    // Only the position needs refreshing: sync has emptied the buffer before the file was handed
    // out.
    position_ = file_->GetPosition();
}

// position_ counts the bytes handed to the caller, while the file itself stands further on by
// whatever is still buffered. A result below count means the file ended.
std::size_t CArchive::take(unsigned char* p, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        if (next_ < limit_) {
            const std::size_t n = std::min(count - done, limit_ - next_);
            std::memcpy(p + done, buffer_.data() + next_, n);
            next_ += n;
            done += n;
            continue;
        }
        const std::size_t rest = count - done;
        // Reached only with an empty buffer, so the order of bytes holds. A request for 20000
        // bytes with 100 buffered copies those 100, then reads the other 19900 directly.
        if (rest >= buffer_.size()) {
            // A long field goes straight into its place.
            const UINT chunk = static_cast<UINT>(std::min<std::size_t>(rest, 1u << 30));
            const UINT got = file_->Read(p + done, chunk);
            done += got;
            if (got != chunk) break;
            continue;
        }
        next_ = 0;
        limit_ = file_->Read(buffer_.data(), static_cast<UINT>(buffer_.size()));
        if (limit_ == 0) break;
    }
    position_ += done;
    return done;
}

void CArchive::sync()
{
    if (!file_) return;
    if (loading_) {
        // The bytes read ahead go back to the file.
        if (next_ < limit_) file_->Seek(static_cast<LONGLONG>(position_), CFile::begin);
        next_ = limit_ = 0;
        // Set even if nothing was read ahead, since whoever uses the file next may move it. The
        // next read then asks the file where it stands.
        resync_ = true;
    } else if (next_ > 0) {
        const std::size_t n = next_;
        // Cleared before the write, so that if Write throws, a later sync, such as the one in the
        // destructor, does not write the same block again.
        next_ = 0;
        file_->Write(buffer_.data(), static_cast<UINT>(n));
    }
}

CFile* CArchive::GetFile()
{
    sync();
    return file_;
}

void CArchive::readExact(void* buffer, std::size_t count)
{
    checkOpen();
    if (!loading_) fail(CArchiveException::writeOnly);
    need(count);
    // need compared against the length noted at opening; this second check catches a file that
    // delivers less than that.
    if (take(static_cast<unsigned char*>(buffer), count) != count) fail(CArchiveException::endOfFile);
}

void CArchive::writeRaw(const void* buffer, std::size_t count)
{
    checkOpen();
    if (loading_) fail(CArchiveException::readOnly);
    auto* p = static_cast<const unsigned char*>(buffer);
    // While storing, next_ is the fill level. With 16000 bytes buffered, a field of 500 does not
    // fit into the remaining 384: the 16000 are written out and the 500 start the buffer anew.
    if (count <= buffer_.size() - next_) {
        std::memcpy(buffer_.data() + next_, p, count);
        next_ += count;
        return;
    }
    // Earlier bytes must reach the file first, or a long field written directly below would
    // overtake them.
    sync();
    if (count < buffer_.size()) {
        std::memcpy(buffer_.data(), p, count);
        next_ = count;
        return;
    }
    while (count > 0) {
        UINT chunk = static_cast<UINT>(std::min<std::size_t>(count, 1u << 30));
        file_->Write(p, chunk);
        p += chunk;
        count -= chunk;
    }
}

UINT CArchive::Read(void* buffer, UINT count)
{
    checkOpen();
    if (!loading_) fail(CArchiveException::writeOnly);
    // need is not called here, because a short read is a valid answer, so the position has to be
    // refreshed separately.
    if (resync_) resync();
    return static_cast<UINT>(take(static_cast<unsigned char*>(buffer), count));
}

void CArchive::Write(const void* buffer, UINT count)
{
    writeRaw(buffer, count);
}

void CArchive::Flush()
{
    checkOpen();
    sync();
    if (!loading_) file_->Flush();
}

void CArchive::Close()
{
    if (!file_) return;
    sync();
    CFile* file = file_;
    // Cleared before the final Flush: if that throws, the archive is closed all the same and the
    // destructor does not try again. A second Close returns at once.
    file_ = nullptr;
    if (!loading_) file->Flush();
}

// Primitives: the layout is little-endian, as this machine is.
CArchive& CArchive::operator<<(BYTE v) { writeRaw(&v, 1); return *this; }
CArchive& CArchive::operator<<(WORD v) { writeRaw(&v, 2); return *this; }
CArchive& CArchive::operator<<(short v) { writeRaw(&v, 2); return *this; }
CArchive& CArchive::operator<<(char v) { writeRaw(&v, 1); return *this; }
CArchive& CArchive::operator<<(int v) { writeRaw(&v, 4); return *this; }
CArchive& CArchive::operator<<(unsigned v) { writeRaw(&v, 4); return *this; }
CArchive& CArchive::operator<<(bool v) { return *this << static_cast<int>(v ? 1 : 0); }
CArchive& CArchive::operator<<(float v) { writeRaw(&v, 4); return *this; }
CArchive& CArchive::operator<<(double v) { writeRaw(&v, 8); return *this; }

CArchive& CArchive::operator>>(BYTE& v) { readExact(&v, 1); return *this; }
CArchive& CArchive::operator>>(WORD& v) { readExact(&v, 2); return *this; }
CArchive& CArchive::operator>>(short& v) { readExact(&v, 2); return *this; }
CArchive& CArchive::operator>>(char& v) { readExact(&v, 1); return *this; }
CArchive& CArchive::operator>>(int& v) { readExact(&v, 4); return *this; }
CArchive& CArchive::operator>>(unsigned& v) { readExact(&v, 4); return *this; }
CArchive& CArchive::operator>>(float& v) { readExact(&v, 4); return *this; }
CArchive& CArchive::operator>>(double& v) { readExact(&v, 8); return *this; }

CArchive& CArchive::operator>>(bool& v)
{
    int i = 0;
    *this >> i;
    // Any non-zero value counts as true, though the writer stores only 0 or 1.
    v = i != 0;
    return *this;
}

// A length of 300 is written as FF 2C 01 and then the 300 bytes; 255 already needs the longer
// prefix, because FF is the escape. The 16-bit form stops at 0xFFFD, since the reader takes 0xFFFE
// as the mark of 16-bit text.
CArchive& CArchive::operator<<(const CString& v)
{
    std::size_t n = v.str().size();
    if (n < 0xFF) {
        *this << static_cast<BYTE>(n);
    } else if (n < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(n);
    } else if (n < 0xFFFFFFFF) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(n);
    } else {
        fail(CArchiveException::generic, text(61015, "too long"));
    }
    writeRaw(v.str().data(), n);
    return *this;
}

CArchive& CArchive::operator<<(const char* v)
{
    return *this << CString(v);
}

CArchive& CArchive::operator<<(std::nullptr_t)
{
    WriteObject(nullptr);
    return *this;
}

CArchive& CArchive::operator>>(CString& v)
{
    DWORD length = 0;
    BYTE b = 0;
    *this >> b;
    if (b < 0xFF) {
        length = b;
    } else {
        WORD w = 0;
        *this >> w;
        if (w == 0xFFFE) // marks a string of 16-bit characters
            fail(CArchiveException::generic, text(61010, "UTF-16"));
        if (w < 0xFFFE) {
            length = w;
        } else {
            *this >> length;
        }
    }
    // Checked before the string is allocated, so a damaged length cannot demand up to 4 GB of
    // memory.
    need(length);
    std::string s(length, '\0');
    readExact(s.data(), length);
    // Every text of the model ends at a zero byte wherever it goes next: such a text is
    // refused, not cut, and the detail shows how far it reads.
    if (const std::size_t null = s.find('\0'); null != std::string::npos)
        fail(CArchiveException::generic, text(61016, "zero byte in a text") + ": \"" + CString(s.substr(0, null)) + "\"");
    v = CString(std::move(s));
    return *this;
}

// 0xFFFF is the escape to the 32-bit form, so a count of 65534 takes two bytes and 65535 takes
// six.
void CArchive::WriteCount(std::size_t count)
{
    if (count < 0xFFFF) {
        *this << static_cast<WORD>(count);
    } else if (count <= 0xFFFFFFFF) {
        *this << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(count);
    } else {
        fail(CArchiveException::generic, text(61015, "too long"));
    }
}

DWORD CArchive::ReadCount()
{
    WORD w = 0;
    *this >> w;
    DWORD count = w;
    if (w == 0xFFFF) *this >> count;
    // Every element takes at least one byte.
    need(count);
    return count;
}

// Called once for each class or object entered, in both directions. While loading, mapCount_
// equals the size of loadMap_ afterwards. The limit keeps indexes clear of the top bit, which
// marks a class.
void CArchive::nextIndex()
{
    if (mapCount_ > kMaxMapCount) fail(CArchiveException::badIndex, text(61014, "too many objects"));
    ++mapCount_;
}

// The first object of a class brings the full record: in a new archive the class gets index 1 and
// the object 2. The next object of that class is preceded only by 0x8001 and gets index 3.
void CArchive::writeClass(const CRuntimeClass* runtimeClass)
{
    auto it = storeMap_.find(runtimeClass);
    if (it != storeMap_.end()) {
        DWORD index = it->second;
        if (index < kBigObjectTag)
            *this << static_cast<WORD>(kClassTag | index);
        else
            *this << kBigObjectTag << static_cast<DWORD>(kBigClassTag | index);
        return;
    }
    std::size_t length = std::strlen(runtimeClass->m_lpszClassName);
    if (!runtimeClass->IsSerializable() || length > 0xFFFF)
        fail(CArchiveException::generic, CString(runtimeClass->m_lpszClassName) + ": " + text(61012, "not archivable"));
    *this << kNewClassTag << static_cast<WORD>(runtimeClass->m_wSchema) << static_cast<WORD>(length);
    writeRaw(runtimeClass->m_lpszClassName, length);
    storeMap_[runtimeClass] = mapCount_;
    nextIndex();
}

void CArchive::WriteObject(const CObject* object)
{
    if (!object) {
        *this << kNullTag;
        return;
    }
    // Objects are recognised by address, so each one written must stay alive until the archive is
    // finished. Another object created at a freed address would be stored as a reference to the
    // old one.
    auto it = storeMap_.find(object);
    if (it != storeMap_.end()) {
        DWORD index = it->second;
        if (index < kBigObjectTag)
            *this << static_cast<WORD>(index);
        else
            *this << kBigObjectTag << index;
        return;
    }
    writeClass(object->GetRuntimeClass());
    // Indexed before its data, so that the data may refer back to the object itself.
    storeMap_[object] = mapCount_;
    nextIndex();
    // Serialize serves both directions and is therefore not const.
    const_cast<CObject*>(object)->Serialize(*this);
}

const CRuntimeClass* CArchive::readNewClass(UINT* schema)
{
    WORD fileSchema = 0, length = 0;
    *this >> fileSchema >> length;
    need(length);
    std::string name(length, '\0');
    readExact(name.data(), length);
    // Only classes registered as archivable are created from a file.
    const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(name.c_str());
    // The lookup sees the name only up to its first zero byte, so a longer name with one inside
    // would otherwise pass as the shorter class.
    if (!runtimeClass || name.find('\0') != std::string::npos || !runtimeClass->IsSerializable()
        || !runtimeClass->m_pfnCreateObject)
        fail(CArchiveException::badClass, CString(std::move(name)));
    // The schemas must be equal; an older one is refused as well as a newer one.
    if (runtimeClass->m_wSchema != fileSchema) {
        CString detail;
        detail.Format("%s, Schema %u/%u", runtimeClass->m_lpszClassName, unsigned(fileSchema), runtimeClass->m_wSchema);
        fail(CArchiveException::badSchema, detail);
    }
    *schema = fileSchema;
    return runtimeClass;
}

// A class record, or an object reference (answered in *objectTag with a null class).
const CRuntimeClass* CArchive::readClass(const CRuntimeClass* requiredClass, UINT* schema, DWORD* objectTag)
{
    WORD tag = 0;
    *this >> tag;
    DWORD fullTag = 0;
    // Both forms are brought to 32 bits with the class mark in the top bit: 0x8005 becomes
    // 0x80000005, and 0x0007 stays 7.
    if (tag == kBigObjectTag)
        *this >> fullTag;
    else
        fullTag = (DWORD(tag & kClassTag) << 16) | (tag & ~kClassTag);

    if (!(fullTag & kBigClassTag)) {
        *objectTag = fullTag;
        return nullptr;
    }

    const CRuntimeClass* runtimeClass = nullptr;
    // The test uses the 16-bit tag, since widening has turned 0xFFFF into 0x80007FFF, which looks
    // like an ordinary class index.
    if (tag == kNewClassTag) {
        runtimeClass = readNewClass(schema);
        loadMap_.push_back({runtimeClass, nullptr});
        nextIndex();
    } else {
        DWORD index = fullTag & ~kBigClassTag;
        // The index must name a class entry; one that belongs to an object has no runtimeClass and
        // is refused.
        if (index == 0 || index >= loadMap_.size() || !loadMap_[index].runtimeClass)
            fail(CArchiveException::badIndex);
        runtimeClass = loadMap_[index].runtimeClass;
        *schema = runtimeClass->m_wSchema;
    }
    if (requiredClass && !runtimeClass->IsDerivedFrom(requiredClass))
        fail(CArchiveException::badClass, runtimeClass->m_lpszClassName);
    return runtimeClass;
}

CObject* CArchive::ReadObject(const CRuntimeClass* requiredClass)
{
    return readObject(requiredClass, false);
}

CObject* CArchive::ReadOwnedObject(const CRuntimeClass* requiredClass)
{
    return readObject(requiredClass, true);
}

CObject* CArchive::ReadOwnedObjectInto(const CRuntimeClass* requiredClass, CObject* frisch)
{
    return readObject(requiredClass, true, frisch);
}

// Either resolves a back-reference through loadMap_ or creates an object, enters it and lets it
// read itself. Nested objects come back here through Serialize, so loadMap_, depth_ and
// objectSchema_ change during that call.
CObject* CArchive::readObject(const CRuntimeClass* requiredClass, bool owned, CObject* frisch)
{
    UINT schema = 0;
    DWORD objectTag = 0;
    const CRuntimeClass* runtimeClass = readClass(requiredClass, &schema, &objectTag);
    if (!runtimeClass) {
        if (objectTag == 0) return nullptr;
        if (objectTag >= loadMap_.size()) fail(CArchiveException::badIndex);
        LoadEntry& entry = loadMap_[objectTag];
        // An object that its owner took and let go is still that owner's.
        if (!entry.object && entry.discarded)
            fail(CArchiveException::badIndex, CString(entry.discarded) + " " + text(61017, "has an owner already"));
        // The index belongs to a class, or to an object that is gone because its reading failed or
        // because it was inside a discarded one.
        if (!entry.object) fail(CArchiveException::badIndex);
        CObject* object = entry.object;
        if (requiredClass && !object->IsKindOf(requiredClass))
            fail(CArchiveException::badClass, object->GetRuntimeClass()->m_lpszClassName);
        if (owned) {
            // A second owner would free it again; one still being read would own itself.
            if (entry.owned || entry.reading)
                fail(CArchiveException::badIndex, CString(object->GetRuntimeClass()->m_lpszClassName) + " "
                                                      + text(61017, "has an owner already"));
            entry.owned = true;
        }
        return object;
    }

    if (depth_ >= kMaxDepth) fail(CArchiveException::generic, text(61011, "nested too deeply"));
    // The classes must match exactly; for a derived class a new object is created and frisch stays
    // untouched.
    const bool hinein = frisch && frisch->GetRuntimeClass() == runtimeClass;
    CObject* object = hinein ? frisch : runtimeClass->CreateObject();
    if (!object) fail(CArchiveException::badClass, runtimeClass->m_lpszClassName);
    // Indexed before its data, as it was written.
    const std::size_t index = loadMap_.size();
    loadMap_.push_back({nullptr, object, owned, true});
    nextIndex();
    // Runs on return and on an exception alike, so after a nested object the enclosing Serialize
    // sees its own schema again.
    struct Restore {
        CArchive& ar;
        UINT schema;
        ~Restore() { ar.objectSchema_ = schema; --ar.depth_; }
    } restore{*this, objectSchema_};
    ++depth_;
    objectSchema_ = schema;
    try {
        object->Serialize(*this);
    } catch (...) {
        // Half read, it belongs to no one yet. What its owners took inside it went with it;
        // what was read inside it only as a reference was taken by no one and goes here.
        // Nothing may refer to any of it any more.
        for (std::size_t i = index + 1; i < loadMap_.size(); ++i) {
            if (loadMap_[i].object && !loadMap_[i].owned)
                delete loadMap_[i].object;
            // Class entries read inside keep their runtimeClass; only objects are withdrawn, and
            // no entry is removed, so the numbering stays intact.
            loadMap_[i].object = nullptr;
        }
        loadMap_[index].object = nullptr;
        if (!hinein)
            delete object;
        throw;
    }
    loadMap_[index].reading = false;
    // Marks off what was read inside the object: with index 4 and three nested entries 5 to 7, end
    // is 8. DiscardObject relies on this range.
    loadMap_[index].end = loadMap_.size();
    return object;
}

// Entries are emptied but stay in place, so later indexes in the file still fit. An object that is
// not in the map is simply deleted.
void CArchive::DiscardObject(CObject* object)
{
    if (!object) return;
    for (std::size_t i = loadMap_.size(); i-- > 1;) {
        if (loadMap_[i].object != object) continue;
        // Nested objects that have an owner only lose their entry here, as freeing them is up to
        // that owner.
        for (std::size_t k = i + 1; k < loadMap_[i].end && k < loadMap_.size(); ++k) {
            if (loadMap_[k].object && !loadMap_[k].owned)
                delete loadMap_[k].object;
            loadMap_[k].object = nullptr;
        }
        loadMap_[i].object = nullptr;
        // Noted before the object is deleted, so that readObject can name its class when a later
        // reference is refused.
        loadMap_[i].discarded = object->GetRuntimeClass()->m_lpszClassName;
        break;
    }
    delete object;
}

std::vector<CObject*> CArchive::UnclaimedObjects() const
{
    std::vector<CObject*> v;
    // Class entries and discarded objects drop out because their object is null; one whose
    // Serialize is still running is left out too.
    for (const LoadEntry& e : loadMap_)
        if (e.object && !e.owned && !e.reading)
            v.push_back(e.object);
    return v;
}

// An object that is not in the map changes nothing.
void CArchive::Claim(CObject* object)
{
    for (std::size_t i = loadMap_.size(); i-- > 1;)
        if (loadMap_[i].object == object) {
            loadMap_[i].owned = true;
            return;
        }
}
