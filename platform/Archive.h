#pragma once
// An archive over a file in the binary layout of the system's documents: primitives
// little-endian, strings with a 1/3/7-byte length prefix, counts, and objects as class
// records (name and schema) with back-references to classes and objects written before.
//
// Everything read is checked: a truncated file, an unknown class, a schema that does not
// match, an index that points nowhere or a count or length beyond the end of the file
// throws CArchiveException. Objects created while reading belong to the caller. An object
// whose own data fails to read is deleted before the exception leaves ReadObject; objects
// that were complete stay with whoever took them.
//
// A reader that keeps and deletes what it reads takes it with ReadOwnedObject: an object
// has at most one owner, so a back-reference to an object that is owned already, or that
// is still being read, is refused (badIndex) instead of being freed twice.
//
// An object the file holds only where a reader takes it as a reference (ReadObject) has no
// owner yet. The reader of the whole file asks at its end for those that none took
// (UnclaimedObjects) and gives each one an owner (Claim) or lets it go (DiscardObject).
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/CString.h"
#include "platform/Exception.h"
#include "platform/Object.h"
#include "platform/Types.h"

class CFile;

class CArchiveException : public CException {
public:
    enum {
        none,
        generic,
        genericException = generic,
        readOnly,   // writing to an archive opened for reading
        endOfFile,  // the file ends before the data it announces
        writeOnly,  // reading from an archive opened for writing
        badIndex,   // a reference that points nowhere
        badClass,   // an unknown class, or not the class asked for
        badSchema,  // the class's schema in the file differs from the program's
    };

    explicit CArchiveException(int cause = none, const CString& fileName = CString(),
                               const CString& detail = CString());
    CString GetErrorMessage() const override;
    // The text with what was found on a line of its own, when there is a detail.
    CString AppendDetail(const CString& text) const;

    int m_cause;
    CString m_strFileName;
    CString m_strDetail; // what was found, e.g. the class name
};

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // The file must stay open while the archive is used; the archive does not close it.
    CArchive(CFile* file, UINT mode);
    ~CArchive();                   // flushes a storing archive that was not closed
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return loading_; }
    bool IsStoring() const { return !loading_; }
    // The file at the archive's place: what the archive holds in its buffer is written out,
    // or given back to the file, first. A caller may read, write or seek the file directly;
    // the archive goes on from where the file then stands.
    CFile* GetFile();

    // Schema of the object whose Serialize is running in a read; (UINT)-1 outside one.
    UINT GetObjectSchema() const { return objectSchema_; }

    // Raw bytes. Read answers the number of bytes read, fewer at the end of the file.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    // Storing: what the buffer holds goes to the file. Loading: the file is set back to the
    // archive's place, as GetFile does.
    void Flush();
    void Close();                  // flushes; the archive cannot be used afterwards

    void WriteCount(std::size_t count);
    DWORD ReadCount();             // not more than the bytes that remain

    // requiredClass: the object read must be of that class or derived from it, else
    // badClass; null accepts any archivable class. A null object reads as null.
    // ReadObject answers a reference the caller does not own; ReadOwnedObject hands the
    // object to the caller, once: a back-reference to an object that an owner took already
    // is refused (badIndex), so no object read has two owners.
    void WriteObject(const CObject* object);
    CObject* ReadObject(const CRuntimeClass* requiredClass);
    CObject* ReadOwnedObject(const CRuntimeClass* requiredClass);
    // As ReadOwnedObject, but a new object of exactly the class of `frisch` (a part that its
    // owner made as that class's default constructor makes it, and has not touched since) is
    // read into `frisch` instead of into a new one, which would only replace it. `frisch`
    // stays the caller's whatever happens; when what is read is not put into it, the caller
    // owns both.
    CObject* ReadOwnedObjectInto(const CRuntimeClass* requiredClass, CObject* frisch);
    // Deletes an owned object read from this archive that its owner does not keep; later
    // references to it or to what was read inside it are refused. What was read inside it
    // only as a reference and that no one took goes with it.
    void DiscardObject(CObject* object);
    // The objects read so far only as references that no owner took, in the order read.
    std::vector<CObject*> UnclaimedObjects() const;
    // An object of UnclaimedObjects has an owner now; a later back-reference cannot own it.
    void Claim(CObject* object);

    CArchive& operator<<(BYTE v);
    CArchive& operator<<(WORD v);
    CArchive& operator<<(short v);
    CArchive& operator<<(char v);
    CArchive& operator<<(int v);       // also LONG, BOOL
    CArchive& operator<<(unsigned v);  // also DWORD, UINT
    CArchive& operator<<(bool v);      // 4 bytes, as BOOL
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const CString& v);
    CArchive& operator<<(const char* v);  // a string, not a BOOL
    CArchive& operator<<(std::nullptr_t); // a null object

    CArchive& operator>>(BYTE& v);
    CArchive& operator>>(WORD& v);
    CArchive& operator>>(short& v);
    CArchive& operator>>(char& v);
    CArchive& operator>>(int& v);
    CArchive& operator>>(unsigned& v);
    CArchive& operator>>(bool& v);
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(CString& v);

    CString m_strFileName; // for messages; taken from the file

private:
    struct LoadEntry {
        const CRuntimeClass* runtimeClass = nullptr; // set for a class entry
        CObject* object = nullptr;                   // set for an object entry
        bool owned = false;                          // taken by an owner
        bool reading = false;                        // its Serialize is running
        const char* discarded = nullptr;             // the class of an owned object let go
        std::size_t end = 0;                         // entries up to here were read inside it
    };
    CObject* readObject(const CRuntimeClass* requiredClass, bool owned, CObject* frisch = nullptr);

    void need(std::uint64_t bytes);                 // the file holds that many more bytes
    void readExact(void* buffer, std::size_t count);
    void writeRaw(const void* buffer, std::size_t count);
    // Loading: takes up to count bytes, from the buffer or the file, and answers how many.
    std::size_t take(unsigned char* buffer, std::size_t count);
    // Loading: the position again from the file after a caller used it directly.
    void resync();
    // Storing: writes the buffer to the file. Loading: gives the bytes read ahead back.
    void sync();
    [[noreturn]] void fail(int cause, const CString& detail = CString()) const;
    void checkOpen() const;
    void nextIndex();
    void writeClass(const CRuntimeClass* runtimeClass);
    const CRuntimeClass* readClass(const CRuntimeClass* requiredClass, UINT* schema, DWORD* objectTag);
    const CRuntimeClass* readNewClass(UINT* schema);

    CFile* file_;
    bool loading_;
    UINT objectSchema_ = static_cast<UINT>(-1);
    std::uint64_t position_ = 0; // loading: where the next byte comes from
    std::uint64_t end_ = 0;      // loading: the length of the file
    // A field is taken from, or put into, the buffer; the file is read and written a block
    // at a time. Loading: the bytes from next_ to limit_ were read from the file and not yet
    // taken. Storing: the bytes up to next_ are still to be written.
    std::vector<unsigned char> buffer_;
    std::size_t next_ = 0;
    std::size_t limit_ = 0;
    bool resync_ = false;        // loading: the file was handed out and may have moved
    DWORD mapCount_ = 1;         // next index of the shared class and object map
    int depth_ = 0;              // objects being read inside each other
    std::unordered_map<const void*, DWORD> storeMap_;
    std::vector<LoadEntry> loadMap_;
};

// Object pointers: ar << pMulde writes the object (or a reference to it, or null).
template <class T>
    requires std::derived_from<T, CObject>
CArchive& operator<<(CArchive& ar, const T* object)
{
    ar.WriteObject(object);
    return ar;
}

// A pointer is read either by its owner (ReadOwned, ReadOwnedInto) or as a reference to an
// object someone else owns (ReadReference), never without saying which: an owner that took
// a reference would free what another owner frees too.
template <class T>
    requires std::derived_from<T, CObject>
CArchive& operator>>(CArchive& ar, T*& object) = delete;

// The typed form of ReadObject: a reference that the caller does not delete.
template <class T>
    requires std::derived_from<T, CObject>
T* ReadReference(CArchive& ar)
{
    CObject* read = ar.ReadObject(T::GetThisClass());
    T* typed = dynamic_cast<T*>(read);
    if (read && !typed) // T declares no runtime class of its own
        throw CArchiveException(CArchiveException::badClass, ar.m_strFileName, read->GetRuntimeClass()->m_lpszClassName);
    return typed;
}

// The typed form of ReadOwnedObject: the caller owns what it gets.
template <class T>
    requires std::derived_from<T, CObject>
T* ReadOwned(CArchive& ar)
{
    CObject* read = ar.ReadOwnedObject(T::GetThisClass());
    T* typed = dynamic_cast<T*>(read);
    if (read && !typed) {
        ar.DiscardObject(read);
        throw CArchiveException(CArchiveException::badClass, ar.m_strFileName, CString(T::GetThisClass()->m_lpszClassName));
    }
    return typed;
}

// The typed form of ReadOwnedObjectInto.
template <class T>
    requires std::derived_from<T, CObject>
T* ReadOwnedInto(CArchive& ar, T* frisch)
{
    CObject* read = ar.ReadOwnedObjectInto(T::GetThisClass(), frisch);
    T* typed = dynamic_cast<T*>(read);
    if (read && !typed) {
        if (read != frisch) ar.DiscardObject(read);
        throw CArchiveException(CArchiveException::badClass, ar.m_strFileName, CString(T::GetThisClass()->m_lpszClassName));
    }
    return typed;
}
