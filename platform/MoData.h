#pragma once
// The map control's data objects over shapefiles: a data connection on a folder, the
// geodatasets in it (one shapefile each: .shp, .shx, .dbf and .cpg), table descriptions
// for new datasets, layers and recordsets over a dataset, and the fields of the current
// record with their values as CMoVariant. The geometry is the field "Shape".
// Objects the system creates by name (connection, table description, layer) hold a new
// object when default-constructed; those handed out by other objects (dataset,
// recordset, fields, field) are null when the look-up failed, and every call on a null
// handle does nothing and answers 0. Copies are handles to the same object.
// Texts in the attribute table are bytes of code page 1252 (the table says so in its
// language byte and in its .cpg); a table marked UTF-8 is converted on the way in and out.
#include "platform/CString.h"
#include "platform/MoGeometry.h"
#include "platform/MoRenderer.h"
#include "platform/MoVariant.h"

#include <memory>

// Shape types of a geodataset.
constexpr int MoShapeTypePoint = 21;
constexpr int MoShapeTypeLine = 22;
constexpr int MoShapeTypePolygon = 23;

// Field types of a table description and of a field.
constexpr int MoFieldInteger = 3;
constexpr int MoFieldDouble = 5;
constexpr int MoFieldDate = 7;     // read from other programs' tables only, as text "YYYYMMDD"
constexpr int MoFieldText = 8;
constexpr int MoFieldBoolean = 11;
constexpr int MoFieldShape = 99;   // the geometry field "Shape"

// Default length of a text field: the length of names in the system's tables.
constexpr int MoDefaultTextLength = 40;

// Numbers of Connect failures (GetConnectError); 0 when connected.
enum MoConnectError {
    MoConnectOk = 0,
    MoConnectNoDatabase = 1,   // no folder set
    MoConnectNotFound = 2,     // the folder does not exist
    MoConnectNotFolder = 3,    // the name is not a folder
    MoConnectAccessDenied = 4, // the folder cannot be read
    MoConnectUnsupported = 5,  // a kind of database other than a folder of shapefiles
};

struct MoTableDescData;
struct MoConnectionData;
struct MoDatasetData;
struct MoRecordsetData;

class CMoTableDesc {
public:
    CMoTableDesc();
    bool IsNull() const { return !d_; }

    // Sets the number of fields; fields behind the old count are new (text, length 40).
    void SetFieldCount(short count);
    short GetFieldCount() const;
    void SetFieldName(short index, const char* name);
    void SetFieldType(short index, long type);
    void SetFieldLength(short index, short length);
    void SetFieldPrecision(short index, short precision);
    CString GetFieldName(short index) const;
    long GetFieldType(short index) const;
    short GetFieldLength(short index) const;
    short GetFieldPrecision(short index) const;

private:
    friend class CMoDataConnection;
    std::shared_ptr<MoTableDescData> d_;
};

class CMoField {
public:
    CMoField() = default;
    bool IsNull() const { return !d_; }
    explicit operator bool() const { return d_ != nullptr; }

    CString GetName() const;
    long GetType() const;
    CMoVariant GetValue() const;    // empty for a field without a value
    CString GetValueAsString() const;
    // Converts the value to the field's type and keeps it for the current record (stored
    // by Update after AddNew); false and unchanged when it cannot be converted or does not
    // fit the field's length.
    bool SetValue(const CMoVariant& value);

private:
    friend class CMoFields;
    CMoField(std::shared_ptr<MoRecordsetData> d, int index) : d_(std::move(d)), index_(index) {}
    std::shared_ptr<MoRecordsetData> d_;
    int index_ = 0;
};

// The fields of the recordset's current record: "Shape" first, then the attributes in
// table order. Names are matched without regard to case.
class CMoFields {
public:
    CMoFields() = default;
    bool IsNull() const { return !d_; }
    explicit operator bool() const { return d_ != nullptr; }

    long GetCount() const;
    CMoField Item(const char* name) const; // null when there is no such field
    CMoField Item(long index) const;

private:
    friend class CMoRecordset;
    explicit CMoFields(std::shared_ptr<MoRecordsetData> d) : d_(std::move(d)) {}
    std::shared_ptr<MoRecordsetData> d_;
};

class CMoRecordset {
public:
    CMoRecordset() = default;
    bool IsNull() const { return !d_; }
    explicit operator bool() const { return d_ != nullptr; }

    void MoveFirst();
    void MoveNext();
    int GetEof() const;             // non-zero behind the last record (and on a null handle)
    long GetCount() const;
    CMoFields GetFields() const;
    // AddNew starts a new record with empty values; Update appends it (0 when there was
    // no AddNew, the dataset is read-only or the shape does not suit the dataset).
    // After Update the new record is the current one.
    void AddNew();
    int Update();
    // With automatic flushing (the default) the files are complete on disk after every
    // Update; switch it off while adding many records and on again to flush.
    void SetAutoFlush(int on);
    int GetAutoFlush() const;
    int GetUpdatable() const;
    // The system's errno of the first write of the dataset's files that failed, 0 when none;
    // `file` is then that file (code page 1252). A write that failed may show only once the
    // records were flushed.
    int GetWriteError(CString* file = nullptr) const;
    // Closes the dataset's files, their headers written; the system's errno of the first
    // write, flush or close of them that failed (and the file), 0 when all went to the files.
    int Close(CString* file = nullptr);

private:
    friend class CMoMapLayer;
    explicit CMoRecordset(std::shared_ptr<MoRecordsetData> d) : d_(std::move(d)) {}
    std::shared_ptr<MoRecordsetData> d_;
};

class CMoGeoDataset {
public:
    CMoGeoDataset() = default;
    bool IsNull() const { return !d_; }
    explicit operator bool() const { return d_ != nullptr; }

    CString GetName() const;
    long GetShapeType() const;      // MoShapeType..., 0 on a null handle
    CMoRectangle GetExtent() const; // of all shapes; null when there are none

private:
    friend class CMoDataConnection;
    friend class CMoMapLayer;
    explicit CMoGeoDataset(std::shared_ptr<MoDatasetData> d) : d_(std::move(d)) {}
    std::shared_ptr<MoDatasetData> d_;
};

// A map layer: its dataset and records, and how the map window draws it: with its own
// symbol (of the dataset's kind once the dataset is set) or with a renderer.
class CMoMapLayer {
public:
    CMoMapLayer();
    explicit CMoMapLayer(std::nullptr_t) {}
    bool IsNull() const { return !d_; }
    explicit operator bool() const { return d_ != nullptr; }

    void SetGeoDataset(const CMoGeoDataset& dataset);
    CMoGeoDataset GetGeoDataset() const;
    CMoRecordset GetRecords() const; // a new recordset on the first record; null without dataset
    long GetShapeType() const;
    CMoRectangle GetExtent() const;

    CMoSymbol GetSymbol() const;
    CMoRenderer GetRenderer() const;
    void SetRenderer(const CMoRenderer& renderer); // a null renderer: the layer's symbol

    friend bool operator==(const CMoMapLayer& a, const CMoMapLayer& b) { return a.d_ == b.d_; }

private:
    struct Data;
    std::shared_ptr<Data> d_;
};

class CMoDataConnection {
public:
    CMoDataConnection();
    bool IsNull() const { return !d_; }

    // The folder of the shapefiles; backslashes are taken as folder separators.
    void SetDatabase(const char* folder);
    CString GetDatabase() const;
    int Connect();                  // non-zero when connected
    int GetConnected() const;
    void Disconnect();
    long GetConnectError() const;   // MoConnectError
    CString GetExtendedErrorString() const; // why the last Connect, Find or Add failed
    void SetAllowSharing(int allow);
    int GetAllowSharing() const;

    // The shapefile of that name (without extension) in the folder; null when the
    // connection is not open or the files are missing, broken or of an unknown kind.
    CMoGeoDataset FindGeoDataset(const char* name);
    // Creates the shapefile (replacing one of that name) with the fields of the table
    // description; null when the description or the name is not valid or the files
    // cannot be written. Z and M values are not supported.
    CMoGeoDataset AddGeoDataset(const char* name, long shapeType, const CMoTableDesc& table,
                                int hasZ = 0, int hasMeasure = 0);

private:
    std::shared_ptr<MoConnectionData> d_;
};
