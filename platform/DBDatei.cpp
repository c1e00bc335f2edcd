#include "platform/DBDatei.h"

#include "platform/DateiDaneben.h"
#include "platform/ShapeCheck.h"
#include "platform/ShapeStrom.h"
#include "platform/Utf8Text.h"
#include "platform/UiServices.h"

#include <shapefil.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

struct DBFileHandle {
    DBFHandle dbf = nullptr;
};

namespace {

thread_local std::string lastError;

void CaptureError(const char* message) { lastError = message ? message : ""; }

void Vergiss()
{
    lastError.clear();
    platform::VergissShapeFehler();
}

// Why the file could not be written: the system's reason where it gave one, else the library's.
CString SchreibGrund()
{
    const int fehlerNr = platform::ShapeFehlerNr();
    return fehlerNr != 0 ? platform::DateiFehlerGrund(fehlerNr) : CString(lastError);
}

SAHooks Hooks()
{
    SAHooks hooks = platform::ShapeHaken();
    hooks.Error = CaptureError;
    return hooks;
}

std::string FilePath(const CString& path)
{
    CString p = path;
    p.Replace('\\', '/');
    return Cp1252ToUtf8(p.str());
}

CString Quoted(const CString& path) { return "\"" + path + "\""; }

std::string Trim(std::string s)
{
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return std::string();
    size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

// Fixed notation with '.', whatever the locale.
std::string Fixed(double value, int decimals)
{
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc())
        return std::string(400, '*');
    return std::string(buf, r.ptr);
}

} // namespace

int CDBFehler::Behandlung()
{
    // Every dBase caller relies on the user having seen the error here.
    return AfxMessageBox(text_.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

DBFile::~DBFile() { Release(); }

void DBFile::Fail(const char* what) const
{
    CString text = CString(what);
    if (!path_.IsEmpty())
        text += " (" + path_ + ")";
    throw CDBFehler(text);
}

void DBFile::Release()
{
    if (handle_) {
        if (handle_->dbf)
            DBFClose(handle_->dbf);
        delete handle_;
        handle_ = nullptr;
    }
    writable_ = false;
    haveCurrent_ = false;
    columns_.clear();
    buffer_.clear();
    current_.clear();
    count_ = 0;
}

void DBFile::Attach(DBFileHandle* handle, bool writable, const CString& path)
{
    handle_ = handle;
    writable_ = writable;
    path_ = path;
    DBFHandle h = handle->dbf;
    const int fields = DBFGetFieldCount(h);
    int offset = 1; // the deletion flag comes first
    for (int i = 0; i < fields; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        DBFGetFieldInfo(h, i, name, &width, &decimals);
        Column c;
        c.name = name;
        c.type = DBFGetNativeFieldType(h, i);
        if (c.type == 'F')
            c.type = 'N';
        c.width = width;
        c.decimals = decimals;
        c.offset = offset;
        if (width <= 0)
            Fail("Die dBase-Datei hat eine Spalte ohne Breite.");
        offset += width;
        columns_.push_back(c);
    }
    if (offset > h->nRecordLength)
        Fail("Die Spalten der dBase-Datei sind breiter als ihr Datensatz.");
    const int records = DBFGetRecordCount(h);
    count_ = records > 0 ? static_cast<unsigned long>(records) : 0;
    buffer_.assign(static_cast<size_t>(offset), ' ');
    const char* cp = DBFGetCodePage(h);
    std::string codePage = cp ? cp : "";
    utf8_ = codePage == "UTF-8" || codePage == "UTF8" || codePage == "65001" || codePage == "utf-8";
}

const DBFile::Column& DBFile::Col(int column) const
{
    if (!handle_)
        Fail("Die dBase-Datei ist nicht geöffnet.");
    if (column < 0 || column >= static_cast<int>(columns_.size())) {
        CString text;
        text.Format("Die dBase-Datei hat keine Spalte %d.", column);
        throw CDBFehler(text + " (" + path_ + ")");
    }
    return columns_[static_cast<size_t>(column)];
}

int DBFile::DBBlank()
{
    if (!handle_)
        Fail("Die dBase-Datei ist nicht geöffnet.");
    std::fill(buffer_.begin(), buffer_.end(), ' ');
    return 1;
}

int DBFile::DBAppend()
{
    if (!handle_ || !writable_)
        Fail("In die dBase-Datei kann nicht geschrieben werden.");
    const int record = static_cast<int>(count_);
    for (size_t i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        std::string field = buffer_.substr(static_cast<size_t>(c.offset), static_cast<size_t>(c.width));
        // shapelib stops at a zero byte; a text cannot hold one in this format
        std::replace(field.begin(), field.end(), '\0', ' ');
        Vergiss();
        if (!DBFWriteAttributeDirectly(handle_->dbf, record, static_cast<int>(i), field.data()))
            Fail(("Der Datensatz kann nicht geschrieben werden: " + SchreibGrund()).c_str());
    }
    if (columns_.empty())
        Fail("Die dBase-Datei hat keine Spalte.");
    ++count_;
    return 1;
}

int DBFile::DBRead(unsigned long n)
{
    if (!handle_)
        Fail("Die dBase-Datei ist nicht geöffnet.");
    unsigned long index = n == 0 ? 0 : n - 1;
    if (index >= count_) {
        CString text;
        text.Format("Datensatz %lu gibt es in der dBase-Datei nicht (%lu Datensätze).", n, count_);
        throw CDBFehler(text + " (" + path_ + ")");
    }
    lastError.clear();
    const char* tuple = DBFReadTuple(handle_->dbf, static_cast<int>(index));
    if (!tuple)
        Fail(("Der Datensatz kann nicht gelesen werden: " + lastError).c_str());
    current_.assign(tuple, buffer_.size());
    haveCurrent_ = true;
    currentRecord_ = index + 1;
    return 1;
}

void DBFile::Put(int column, const std::string& text)
{
    const Column& c = Col(column);
    if (!writable_)
        Fail("In die dBase-Datei kann nicht geschrieben werden.");
    std::string field = text.substr(0, static_cast<size_t>(c.width));
    field.resize(static_cast<size_t>(c.width), ' ');
    buffer_.replace(static_cast<size_t>(c.offset), static_cast<size_t>(c.width), field);
}

void DBFile::Set(int column, double value)
{
    const Column& c = Col(column);
    switch (c.type) {
    case 'N': {
        if (!std::isfinite(value)) { // no such number in the format: the column stays blank
            Put(column, std::string());
            return;
        }
        for (int d = c.decimals; d >= 0; --d) {
            std::string s = Fixed(value, d);
            if (static_cast<int>(s.size()) <= c.width) {
                Put(column, std::string(static_cast<size_t>(c.width) - s.size(), ' ') + s);
                return;
            }
        }
        CString text;
        text.Format("Der Wert %g passt nicht in die Spalte %s der Breite %d.", value, c.name.c_str(), c.width);
        throw CDBFehler(text + " (" + path_ + ")");
    }
    case 'L': Put(column, value != 0 ? "T" : "F"); return;
    case 'D': Fail("Eine Zahl kann nicht in eine Datumsspalte geschrieben werden.");
    default: Put(column, Fixed(value, c.decimals > 0 ? c.decimals : 6)); return;
    }
}

void DBFile::Set(int column, int value)
{
    const Column& c = Col(column);
    if (c.type == 'C') {
        Put(column, std::to_string(value));
        return;
    }
    Set(column, static_cast<double>(value));
}

void DBFile::Set(int column, bool value)
{
    const Column& c = Col(column);
    if (c.type == 'N')
        Set(column, value ? 1.0 : 0.0);
    else if (c.type == 'D')
        Fail("Ein Wahrheitswert kann nicht in eine Datumsspalte geschrieben werden.");
    else
        Put(column, value ? "T" : "F");
}

void DBFile::Set(int column, const CString& value)
{
    const Column& c = Col(column);
    std::string bytes = value.str();
    if (c.type == 'N') {
        std::string t = Trim(bytes);
        double d = 0;
        auto r = std::from_chars(t.data(), t.data() + t.size(), d);
        if (!t.empty() && (r.ec != std::errc() || r.ptr != t.data() + t.size()))
            Fail("Ein Text, der keine Zahl ist, kann nicht in eine Zahlenspalte geschrieben werden.");
        if (t.empty())
            Put(column, std::string());
        else
            Set(column, d);
        return;
    }
    if (c.type == 'D') {
        std::string t = Trim(bytes);
        bool digits = t.size() == 8 && t.find_first_not_of("0123456789") == std::string::npos;
        if (!t.empty() && !digits)
            Fail("Ein Datum wird als JJJJMMTT geschrieben.");
        Put(column, t);
        return;
    }
    if (c.type == 'L') {
        Put(column, bytes.empty() ? std::string() : bytes.substr(0, 1));
        return;
    }
    if (utf8_)
        bytes = Cp1252ToUtf8(bytes);
    Put(column, bytes);
}

void DBFile::Set(int column, const DBDatum& value)
{
    const Column& c = Col(column);
    if (value.year == 0 && value.month == 0 && value.day == 0) {
        Put(column, std::string());
        return;
    }
    if (value.year < 0 || value.year > 9999 || value.month < 1 || value.month > 12 || value.day < 1 || value.day > 31)
        Fail("Das Datum ist ungültig.");
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", value.year, value.month, value.day);
    if (c.type == 'N')
        Fail("Ein Datum kann nicht in eine Zahlenspalte geschrieben werden.");
    Put(column, buf);
}

int DBFile::Spalte(const CString& name) const
{
    for (size_t i = 0; i < columns_.size(); ++i)
        if (CString(columns_[i].name.c_str()).CompareNoCase(name) == 0)
            return static_cast<int>(i);
    return -1;
}

std::string DBFile::Field(int column) const
{
    const Column& c = Col(column);
    if (!haveCurrent_)
        Fail("Es ist kein Datensatz gelesen.");
    std::string s = current_.substr(static_cast<size_t>(c.offset), static_cast<size_t>(c.width));
    // Some writers fill a field's rest with zero bytes; a zero byte with text behind it
    // would cut the text short, so the record is refused.
    const size_t null = s.find('\0');
    if (null != std::string::npos) {
        if (s.find_first_not_of(std::string(" \0", 2), null) != std::string::npos) {
            CString text;
            text.Format("Datensatz %lu, Spalte %s: der Text \"%s\" ist hinter einem Nullzeichen fortgesetzt.",
                        currentRecord_, c.name.c_str(), s.substr(0, null).c_str());
            throw CDBFehler(text + " (" + path_ + ")");
        }
        s.erase(null);
    }
    size_t end = s.find_last_not_of(' ');
    s.erase(end == std::string::npos ? 0 : end + 1);
    return s;
}

void DBFile::Get(int column, double& value) const
{
    std::string t = Trim(Field(column));
    const Column& c = Col(column);
    if (c.type == 'L') {
        bool b = false;
        Get(column, b);
        value = b ? 1 : 0;
        return;
    }
    if (t.empty()) {
        value = 0;
        return;
    }
    if (!t.empty() && t[0] == '+')
        t.erase(0, 1);
    double d = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), d);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(d)) {
        CString text;
        text.Format("Spalte %s: \"%s\" ist keine Zahl.", c.name.c_str(), t.c_str());
        throw CDBFehler(text + " (" + path_ + ")");
    }
    value = d;
}

void DBFile::Get(int column, int& value) const
{
    double d = 0;
    Get(column, d);
    d = std::round(d);
    if (d < -2147483648.0 || d > 2147483647.0) {
        CString text;
        text.Format("Spalte %s: die Zahl ist zu groß.", Col(column).name.c_str());
        throw CDBFehler(text + " (" + path_ + ")");
    }
    value = static_cast<int>(d);
}

void DBFile::Get(int column, bool& value) const
{
    std::string t = Trim(Field(column));
    const Column& c = Col(column);
    if (c.type == 'N') {
        double d = 0;
        Get(column, d);
        value = d != 0;
        return;
    }
    char ch = t.empty() ? ' ' : t[0];
    value = ch == 'T' || ch == 't' || ch == 'Y' || ch == 'y' || ch == 'J' || ch == 'j';
}

void DBFile::Get(int column, CString& value) const
{
    std::string s = Field(column);
    if (!utf8_ || Col(column).type != 'C') {
        value = CString(s);
        return;
    }
    Utf8Refusal why;
    std::optional<std::string> text = Utf8ToCp1252Checked(s, &why);
    if (!text) {
        CString meldung;
        meldung.Format("Datensatz %lu, Spalte %s: der Text \"%s\" ist nicht lesbar: %s.", currentRecord_,
                       Col(column).name.c_str(), Utf8ToCp1252(std::string_view(s).substr(0, why.at - 1)).c_str(),
                       why.German().c_str());
        throw CDBFehler(meldung + " (" + path_ + ")");
    }
    value = CString(*text);
}

void DBFile::Get(int column, DBDatum& value) const
{
    std::string t = Trim(Field(column));
    value = DBDatum();
    if (t.empty() || t == "00000000")
        return;
    if (t.size() != 8 || t.find_first_not_of("0123456789") != std::string::npos)
        Fail(("Spalte " + Col(column).name + ": \"" + t + "\" ist kein Datum.").c_str());
    value.year = std::stoi(t.substr(0, 4));
    value.month = std::stoi(t.substr(4, 2));
    value.day = std::stoi(t.substr(6, 2));
    if (value.month < 1 || value.month > 12 || value.day < 1 || value.day > 31) {
        value = DBDatum();
        Fail(("Spalte " + Col(column).name + ": \"" + t + "\" ist kein Datum.").c_str());
    }
}

DBDatei::DBDatei(const CString& name) : name_(name) {}

DBDatei::~DBDatei() { Release(); }

void DBDatei::AddFeld(const CString& name, char type, unsigned char width, char decimals)
{
    Column c;
    c.name = name.str();
    c.type = type;
    c.width = width;
    c.decimals = decimals;
    if (type == 'L')
        c.width = 1, c.decimals = 0;
    else if (type == 'D')
        c.width = 8, c.decimals = 0;
    bool ok = !c.name.empty() && c.name.size() <= XBASE_FLDNAME_LEN_WRITE;
    if (type == 'C')
        ok = ok && c.width >= 1 && c.width <= 254 && c.decimals == 0;
    else if (type == 'N')
        ok = ok && c.width >= 1 && c.width <= 20 && c.decimals >= 0 && (c.decimals == 0 || c.decimals <= c.width - 2);
    else if (type != 'L' && type != 'D')
        ok = false;
    if (!ok) {
        CString text;
        text.Format("Die Spalte \"%s\" (Typ %c, Breite %d, %d Nachkommastellen) ist ungültig.", c.name.c_str(),
                    type ? type : '?', static_cast<int>(width), static_cast<int>(decimals));
        throw CDBFehler(text + " (" + name_ + ")");
    }
    declared_.push_back(c);
}

void DBDatei::Create()
{
    Release();
    path_ = name_;
    if (declared_.empty())
        Fail("Die dBase-Datei hat keine Spalte.");
    std::string file = FilePath(name_);
    // a code-page file of an earlier writer would contradict the language-driver byte
    std::error_code ec;
    std::filesystem::path cpg(file);
    std::filesystem::remove(cpg.replace_extension(".cpg"), ec);
    SAHooks hooks = Hooks();
    Vergiss();
    DBFHandle h = DBFCreateLL(file.c_str(), "LDID/87", &hooks);
    // The library goes on when the file's first byte could not be written.
    if (h && platform::ShapeFehlerNr() != 0) {
        DBFClose(h);
        h = nullptr;
    }
    if (!h)
        throw CDBFehler("Die dBase-Datei " + Quoted(name_) + " kann nicht erstellt werden. " + SchreibGrund());
    auto* handle = new DBFileHandle{h};
    for (const Column& c : declared_) {
        if (DBFAddNativeFieldType(h, c.name.c_str(), c.type, c.width, c.decimals) < 0) {
            DBFClose(h);
            delete handle;
            throw CDBFehler("Die Spalte \"" + CString(c.name) + "\" kann nicht angelegt werden. (" + name_ + ")");
        }
    }
    Attach(handle, true, name_);
}

void DBDatei::Open(const CString& path, int mode)
{
    Release();
    path_ = path;
    if (mode != 0 && mode != 1) {
        CString text;
        text.Format("Die dBase-Datei kann nicht in der Art %d geöffnet werden.", mode);
        throw CDBFehler(text + " (" + path + ")");
    }
    std::string file = FilePath(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw CDBFehler("Die dBase-Datei " + Quoted(path) + " gibt es nicht.");
    // shapelib believes the header's counts; a table that does not hold them is refused.
    const CString reason = platform::CheckDbfFile(file);
    if (!reason.IsEmpty())
        throw CDBFehler(reason);
    SAHooks hooks = Hooks();
    Vergiss();
    DBFHandle h = DBFOpenLL(file.c_str(), mode == 0 ? "rb" : "rb+", &hooks);
    if (!h && platform::ShapeFehlerNr() != 0)
        throw CDBFehler("Die dBase-Datei " + Quoted(path) + " kann nicht geöffnet werden. " + SchreibGrund());
    if (!h)
        throw CDBFehler("Die Datei " + Quoted(path) + " ist keine lesbare dBase-Datei. " + CString(lastError));
    Attach(new DBFileHandle{h}, mode == 1, path);
}

void DBDatei::Close()
{
    const bool schreibend = writable_;
    Vergiss();
    Release();
    // The library writes the last record and the header on closing and does not say whether
    // that, or anything before it that it did not look at, failed.
    if (schreibend && platform::ShapeFehlerNr() != 0)
        Fail(("Die dBase-Datei kann nicht geschrieben werden: " + SchreibGrund()).c_str());
}
