#pragma once

#include "core/database/Connection.h"
#include "core/database/NamedParameters.h"
#include "core/database/SavePath.h"
#include "core/database/schema/SchemaBuilder.h"

#include <memory>
#include <optional>

namespace rezori {

class PathMap;
class TSystemParams;

// Named site parameters the data module reads when it is created.
struct SiteParameters {
    QString departmentCode;  // 科室代码
    QString requestFormFolder;  // 申请单路径
    int todayListNameColumn = 1;  // 当日列表姓名列所在序号
    bool warnPrintWithoutParts = false;  // 打印时部位为空时警告提示
    int partsColumnWidth = 150;  // 检查部位宽度
    int workListPartsColumnWidth = 150;  // 工作列表检查部位宽度
    QString externalProgramOne;  // 外部程序一 (caption)
    QString externalProgramTwo;  // 外部程序二 (caption)
};

// The data module: the station's database connections and the services
// around them. The main connection ("mainconnect") comes from the data link
// named in "/config/DataBase" "MainDBLinkFile"; the template connection
// ("modconnect") from "model.udl" of the program directory when it exists.
// The station's own SQLite databases get their tables on first use; a
// server's are created with rezori-admin.
class Tdm {
public:
    // Throws Error when the main database cannot be opened; the caller shows
    // "数据连接失败!" and ends the program. A template database that cannot
    // be opened is logged and left out (templateProblem()).
    Tdm(TSystemParams& params, const PathMap& paths, const QString& programDirectory);
    ~Tdm();

    Connection& mainconnect() { return *mainconnect_; }
    // The template database; nullptr without "model.udl" or when it failed.
    Connection* modconnect() { return modconnect_.get(); }
    NamedParameters& namedParameters() { return namedParameters_; }
    TSavePath& savePath() { return savePath_; }
    const SiteParameters& siteParameters() const { return siteParameters_; }

    // "模板路径不正确!请检查…是否存在!" when model.udl exists but did not open.
    const QString& templateProblem() const { return templateProblem_; }
    // What the main database lacks against the program's schema (a server
    // database made by an older version); empty when complete.
    const schema::SchemaReport& schemaReport() const { return schemaReport_; }
    // Whether this start created the embedded main database.
    bool createdDatabase() const { return createdDatabase_; }

    TSavePath LoadServerPaths();
    // Probes the main connection and reconnects both connections when it
    // failed; false when the database is still out of reach.
    bool CheckConnection();
    bool connectionGood() const { return connectionGood_; }

private:
    std::unique_ptr<Connection> openTemplate(const QString& name);
    void readSiteParameters();

    const PathMap& paths_;
    QString programDirectory_;
    DataLink mainLink_;
    std::unique_ptr<Connection> mainconnect_;
    std::unique_ptr<Connection> modconnect_;
    NamedParameters namedParameters_;
    TSavePath savePath_;
    SiteParameters siteParameters_;
    QString templateProblem_;
    schema::SchemaReport schemaReport_;
    bool connectionGood_ = false;
    bool createdDatabase_ = false;
};

}  // namespace rezori
