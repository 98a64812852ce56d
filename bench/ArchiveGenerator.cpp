/*
 * Fills the patient table of a connection with a synthetic ultrasound archive. A SplitMix64 stream
 * seeded from the shape drives every choice, so one shape always yields the same rows, but only as
 * long as the order of draws stays the same. generateArchive first creates any missing tables of
 * the program's schema. Generator::run then spreads the requested number of examinations over the
 * days of the span, gives each day sorted working-hour times and skewed rooms, and builds each
 * Examination from the examination kinds and word tables. Each row goes in through one prepared
 * insert, with a commit every kRowsPerTransaction rows.
 */
#include "ArchiveGenerator.h"

#include "core/database/Connection.h"
#include "core/database/Statement.h"
#include "core/database/Transaction.h"
#include "core/database/schema/SchemaBuilder.h"

#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace rezori::bench {

namespace {

// Raise when the generated rows change, so that stored archives of an older
// format are made again.
constexpr int kFormat = 4;
// write() commits and opens a new transaction whenever the running count reaches a multiple of
// this; run() commits the remainder.
constexpr int kRowsPerTransaction = 5000;

// SplitMix64: small, fast and the same everywhere (the standard library's
// distributions are not).
class Random {
public:
    // The seed is the whole state, so two generators with the same seed produce the same sequence.
    explicit Random(quint64 seed) : state_(seed) { }

    quint64 next()
    {
        // Advances the state by the fixed increment, wrapping modulo 2^64; the state changes only
        // here.
        quint64 z = (state_ += 0x9E3779B97F4A7C15ull);
        // Two multiply-xorshift rounds and a final xorshift mix the advanced state into the output
        // without changing the state.
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 ≤ value < n
    int below(int n) { return int(next() % quint64(n)); }
    // Inclusive on both ends and needs high ≥ low: between(3, 6) is 3 + below(4), so it yields 3,
    // 4, 5 or 6.
    int between(int low, int high) { return low + below(high - low + 1); }
    // 0 ≤ value < 1
    double unit() { return double(next() >> 11) * 0x1p-53; }
    // Because unit() is always below 1, chance(1) is always true and chance(0) never is.
    bool chance(double probability) { return unit() < probability; }
    // The array's length comes from its type, so every element is equally likely and adding
    // entries needs no other change.
    template <typename T, size_t N> const T& pick(const T (&items)[N]) { return items[below(int(N))]; }

private:
    quint64 state_;
};

// Family names with their share of the population in hundredths of a percent;
// the rarer tail shares what the common ones leave.
struct Weighted {
    const char* text;
    // Relative weight; NameMaker draws below the sum of all weights.
    int weight;
};

constexpr Weighted kFamilyNames[] = {{"李", 719}, {"王", 712}, {"张", 683}, {"刘", 538}, {"陈", 453}, {"杨", 308},
    {"黄", 223}, {"赵", 214}, {"吴", 205}, {"周", 190}, {"徐", 145}, {"孙", 138}, {"马", 129}, {"朱", 128}, {"胡", 116},
    {"郭", 115}, {"何", 106}, {"高", 100}, {"林", 97}, {"罗", 86}, {"郑", 84}, {"梁", 82}, {"谢", 71}, {"宋", 66},
    {"唐", 63}, {"许", 61}, {"韩", 60}, {"冯", 59}, {"邓", 56}, {"曹", 55}, {"彭", 54}, {"曾", 51}, {"肖", 51},
    {"田", 50}, {"董", 50}, {"袁", 48}, {"潘", 47}, {"于", 46}, {"蒋", 46}, {"蔡", 45}, {"余", 44}, {"杜", 43},
    {"叶", 42}, {"程", 41}, {"苏", 40}, {"魏", 39}, {"吕", 38}, {"丁", 37}, {"任", 36}, {"沈", 35}, {"姚", 34},
    {"卢", 33}, {"姜", 32}, {"崔", 31}, {"钟", 30}, {"谭", 29}, {"陆", 28}, {"汪", 27}, {"范", 26}, {"金", 25},
    {"石", 20}, {"廖", 20}, {"贾", 20}, {"夏", 20}, {"韦", 20}, {"付", 20}, {"方", 20}, {"白", 20}, {"邹", 20},
    {"孟", 20}, {"熊", 20}, {"秦", 20}, {"邱", 20}, {"江", 20}, {"尹", 20}, {"薛", 20}, {"闫", 20}, {"段", 20},
    {"雷", 20}, {"侯", 20}, {"龙", 20}, {"史", 20}, {"陶", 20}, {"黎", 20}, {"贺", 20}, {"顾", 20}, {"毛", 20},
    {"郝", 20}, {"龚", 20}, {"邵", 20}, {"万", 20}, {"钱", 20}, {"严", 20}, {"覃", 20}, {"武", 20}, {"戴", 20},
    {"莫", 20}, {"孔", 20}, {"向", 20}, {"汤", 20}};

// A quarter of the given names are one of these characters; the rest join a
// first character to one of them.
constexpr const char* kFemaleGiven[] = {"芳", "娜", "敏", "静", "丽", "艳", "娟", "霞", "燕", "玲", "红", "英", "梅",
    "琳", "婷", "雪", "慧", "莉", "颖", "萍", "洁", "琴", "兰", "凤", "云", "倩", "佳", "欣", "月", "露"};
// Male counterpart of kFemaleGiven; make() picks from one or the other by the patient's sex.
constexpr const char* kMaleGiven[] = {"伟", "强", "磊", "军", "勇", "杰", "涛", "斌", "超", "明", "刚", "平", "辉",
    "鹏", "华", "飞", "鑫", "波", "宁", "健", "峰", "亮", "俊", "浩", "凯", "东", "林", "龙", "阳", "帅"};
// Put before the last character in three names of four, giving three-character names.
constexpr const char* kFirstGiven[] = {"建", "志", "文", "海", "晓", "小", "国", "春", "金", "永", "德", "玉", "秀",
    "子", "思", "雨", "梓", "家", "一", "嘉", "宇", "天", "美", "淑", "立", "振", "承", "少", "新", "成", "素", "桂",
    "丹", "亚", "爱", "长", "雅", "佩", "慧", "欣"};

// A sentence of a finding; each "%1" becomes a number between low and high.
// An abnormal sentence carries the conclusion it leads to.
struct Sentence {
    const char* text;
    // Range for every "%1" in text; both stay 0 for a sentence without one.
    int low = 0;
    int high = 0;
    // Set only on abnormal sentences; a normal kind leaves it null and the kind's normalConclusion
    // is used.
    const char* conclusion = nullptr;
};

// One kind of examination. make() redraws femaleOnly kinds for male patients. An obstetric kind
// gets ages 20–42 and a birth permit number.
struct ExaminationKind {
    const char* part;
    bool femaleOnly;
    bool obstetric;
    // Every one of these sentences is written, in this order.
    std::vector<Sentence> normal;
    // One of these is added to three examinations in ten; each kind has at least one.
    std::vector<Sentence> abnormal;
    const char* normalConclusion;
};

// The table is built once, on the first call, and shared afterwards.
const std::vector<ExaminationKind>& examinationKinds()
{
    static const std::vector<ExaminationKind> kinds = {
        {"肝胆脾胰", false, false,
            {{"患者取仰卧位及左侧卧位，空腹状态下经腹部多切面扫查。"},
                {"肝脏大小形态正常，包膜光滑，肝实质回声均匀，肝内管道结构清晰，门静脉主干内径约%1mm，血流通畅。", 9,
                    13},
                {"胆囊大小约%1×%1mm，壁光滑，囊内未见明显异常回声。", 25, 70},
                {"胆总管内径约%1mm，管腔内未见明显异常回声。", 3, 6},
                {"胰腺形态大小正常，实质回声均匀，主胰管未见扩张。"},
                {"脾脏厚约%1mm，实质回声均匀，脾门静脉不宽。", 25, 40},
                {"CDFI：肝内血流信号分布未见明显异常，肝静脉及门静脉血流方向正常。"}, {"腹腔内未见明显游离液性暗区。"}},
            {{"肝实质回声细密增强，后方回声衰减，肝内血管显示欠清。", 0, 0, "脂肪肝"},
                {"胆囊腔内可见多个强回声团，较大者约%1×%1mm，后方伴声影，随体位改变移动。", 4, 18, "胆囊结石"},
                {"肝右叶可见一无回声区，大小约%1×%1mm，边界清，后方回声增强。", 6, 35, "肝囊肿"}},
            "肝胆脾胰未见明显异常。"},
        {"双肾输尿管膀胱", false, false,
            {{"患者取俯卧位及仰卧位，膀胱适度充盈后经腹部及背部多切面扫查。"},
                {"左肾大小约%1×%1mm，形态正常，包膜光滑，实质回声均匀，集合系统未见分离。", 45, 110},
                {"右肾大小约%1×%1mm，形态正常，包膜光滑，实质回声均匀，集合系统未见分离。", 45, 110},
                {"双侧输尿管未见扩张。"}, {"膀胱充盈良好，壁光滑，腔内未见明显异常回声。"},
                {"CDFI：双肾血流灌注良好，肾内血管树显示清晰，叶间动脉阻力指数约0.%1。", 55, 68}},
            {{"左肾集合系统内可见强回声，大小约%1×%1mm，后方伴声影。", 3, 12, "左肾结石"},
                {"右肾上极可见一无回声区，大小约%1×%1mm，边界清晰。", 8, 40, "右肾囊肿"}},
            "双肾、输尿管、膀胱未见明显异常。"},
        {"甲状腺", false, false,
            {{"患者取仰卧位，颈部后仰，高频探头多切面扫查。"},
                {"甲状腺左叶大小约%1×%1mm，右叶大小约%1×%1mm，形态正常。", 12, 22},
                {"峡部厚约%1mm，包膜光滑，实质回声均匀。", 2, 5}, {"CDFI：腺体内血流信号未见明显异常。"},
                {"双侧颈部未见明显肿大淋巴结。"}, {"甲状旁腺区未见明显异常回声，气管居中。"}},
            {{"甲状腺右叶可见一低回声结节，大小约%1×%1mm，边界清，形态规则，纵横比小于1，内未见明显钙化。", 3, 15,
                "甲状腺右叶结节（TI-RADS 3类）"}},
            "甲状腺未见明显异常。"},
        {"乳腺", true, false,
            {{"患者取仰卧位，双上肢上举，高频探头以乳头为中心放射状扫查。"},
                {"双侧乳腺腺体层厚约%1mm，结构清晰，回声分布均匀。", 8, 20}, {"导管未见扩张。"},
                {"CDFI：腺体内未见异常血流信号。"}, {"双侧腋窝未见明显肿大淋巴结。"},
                {"双侧乳头后方未见明显异常回声，皮肤及皮下脂肪层未见明显异常。"}},
            {{"左乳外上象限可见一低回声结节，大小约%1×%1mm，边界清，形态规则，内部回声均匀。", 4, 20,
                 "左乳实性结节（BI-RADS 3类）"},
                {"双侧乳腺腺体层增厚，回声紊乱，呈斑片状低回声。", 0, 0, "双侧乳腺增生"}},
            "双侧乳腺未见明显异常。"},
        {"子宫附件", true, false,
            {{"膀胱适度充盈，经腹部多切面扫查。"}, {"子宫前位，大小约%1×%1×%1mm，形态规则，肌层回声均匀。", 35, 60},
                {"内膜厚约%1mm，居中。", 4, 12}, {"双侧卵巢大小形态正常，内未见明显异常回声。"}, {"盆腔未见明显积液。"},
                {"左侧卵巢大小约%1×%1mm，右侧卵巢大小约%1×%1mm，内可见数个卵泡回声。", 18, 32},
                {"CDFI：子宫肌层及双侧附件区未见明显异常血流信号。"}},
            {{"子宫肌层可见一低回声结节，大小约%1×%1mm，边界清，内回声欠均匀。", 10, 40, "子宫肌瘤"},
                {"左侧附件区可见一无回声区，大小约%1×%1mm，壁薄，透声好。", 20, 50, "左侧附件区囊肿"}},
            "子宫及双侧附件未见明显异常。"},
        {"产科", true, true,
            {{"经腹部多切面扫查。"}, {"宫内可见一胎儿，胎头位于下方，胎心搏动可见，胎心率约%1次/分。", 120, 160},
                {"双顶径约%1mm。", 70, 95}, {"股骨长约%1mm。", 55, 75}, {"腹围约%1mm。", 250, 340},
                {"胎盘位于子宫前壁，成熟度Ⅰ级，厚约%1mm。", 25, 40}, {"羊水最大深度约%1mm。", 40, 70},
                {"胎儿颅骨环完整，脊柱排列整齐，四腔心可见，胃泡及膀胱可显示。"}, {"脐动脉血流S/D约2.%1。", 1, 9}},
            {{"胎儿颈部可见“U”形压迹。", 0, 0, "脐带绕颈一周"}}, "宫内妊娠，单活胎，超声孕周与临床相符。"},
        {"心脏", false, false,
            {{"患者取左侧卧位，经胸骨旁、心尖及剑突下切面扫查。"},
                {"各房室腔大小正常，室间隔及左室后壁厚度正常，运动协调。"}, {"各瓣膜形态、结构及启闭未见明显异常。"},
                {"主动脉内径约%1mm，肺动脉内径约%1mm。", 20, 32}, {"左室射血分数约%1%。", 55, 70},
                {"CDFI：各瓣口未见明显异常血流信号。"}, {"心包腔内未见明显液性暗区。"},
                {"组织多普勒：二尖瓣环运动速度正常，左室舒张功能未见明显异常。"}},
            {{"CDFI：二尖瓣口可见少量反流信号。", 0, 0, "二尖瓣少量反流"}}, "心脏结构及功能未见明显异常。"},
        {"颈部血管", false, false,
            {{"患者取仰卧位，头偏向对侧，高频探头沿血管走行纵横切面扫查。"},
                {"双侧颈总动脉内径正常，内中膜厚约0.%1mm。", 6, 9}, {"双侧颈内、颈外动脉走行正常，管腔通畅。"},
                {"双侧椎动脉走行正常，血流方向正常。"}, {"CDFI：血流充盈良好，频谱形态正常。"},
                {"双侧颈内动脉收缩期峰值流速约%1cm/s，阻力指数正常。", 55, 95}, {"双侧锁骨下动脉起始段未见明显异常。"}},
            {{"左侧颈总动脉分叉处可见一斑块，大小约%1×%1mm，呈等回声。", 3, 15, "左侧颈动脉斑块形成"}},
            "双侧颈部动脉未见明显异常。"},
    };
    return kinds;
}

// Remarks that close any finding; each examination gets a few.
constexpr const char* kRemarks[] = {"图像质量良好，各切面显示清晰。", "所检查区域未见明显占位性病变。",
    "周围软组织层次清晰，未见明显异常回声。", "扫查范围内未见明显肿大淋巴结。", "动态观察未见明显异常。",
    "与前次检查比较未见明显变化。", "探头加压后局部未见明显压痛。", "请结合临床及其他检查综合分析。"};

// Repeats weight the uniform pick: five in ten outpatient, three inpatient, one health check and
// one emergency.
const char* kSources[] = {"门诊", "门诊", "门诊", "门诊", "门诊", "住院", "住院", "住院", "体检", "急诊"};

// Drawn uniformly and written to the money column.
constexpr int kFees[] = {60, 80, 120, 150, 180, 240, 300};

constexpr const char* kDepartments[] = {"内科", "外科", "妇产科", "儿科", "急诊科", "体检中心", "心内科", "消化内科",
    "泌尿外科", "内分泌科", "肝胆外科", "甲乳外科", "神经内科", "肾内科", "普外科"};

// Why the clinician asked: what a request form's diagnosis says.
constexpr const char* kClinicalDiagnoses[] = {"腹痛待查", "体检", "右上腹不适", "发热待查", "高血压", "糖尿病",
    "甲状腺结节随访", "乳腺结节复查", "月经不调", "孕期检查", "胸闷气短", "血尿待查", "腰痛", "肝功能异常", "头晕",
    "颈部包块", "胆囊炎", "慢性乙型肝炎", "冠心病", "下腹痛"};

// Addresses: a city, a district, a road and a number.
constexpr const char* kCities[] = {"杭州市", "宁波市", "温州市", "绍兴市", "嘉兴市", "湖州市", "金华市", "台州市"};
constexpr const char* kDistricts[] = {"上城区", "西湖区", "滨江区", "萧山区", "余杭区", "临平区", "钱塘区", "富阳区",
    "海曙区", "鄞州区", "越城区", "柯桥区", "南湖区", "吴兴区", "婺城区", "椒江区"};
constexpr const char* kRoads[] = {"解放路", "延安路", "中山路", "人民路", "建设路", "文化路", "和平路", "新华路",
    "体育场路", "庆春路", "凤起路", "环城北路", "学院路", "天目山路", "文三路", "文二路", "莫干山路", "湖墅南路",
    "东新路", "秋涛路", "江南大道", "滨盛路", "育才路", "机场路", "学士路", "百丈路", "江东路", "钱江路", "湖滨路",
    "望江路"};

// The columns written, in the order of Examination::values().
const QStringList kColumns = {QStringLiteral("csid"), QStringLiteral("name"), QStringLiteral("sex"),
    QStringLiteral("age"), QStringLiteral("ageunit"), QStringLiteral("patientsource"), QStringLiteral("menzhennum"),
    QStringLiteral("zhuyuannum"), QStringLiteral("bednum"), QStringLiteral("shenqingdoc"), QStringLiteral("jianchadoc"),
    QStringLiteral("baogaodoc"), QStringLiteral("shenhedoc"), QStringLiteral("jianchapart"),
    QStringLiteral("jinchasuojian"), QStringLiteral("jianchajielun"), QStringLiteral("yinyangxing"),
    QStringLiteral("baogaoriqi"), QStringLiteral("baogaoshijian"), QStringLiteral("imagenum"),
    QStringLiteral("imagepath"), QStringLiteral("WorkRoomName"), QStringLiteral("WorkRoomClass"),
    QStringLiteral("State"), QStringLiteral("ReportState"), QStringLiteral("PrintedCount"), QStringLiteral("lock"),
    QStringLiteral("capReportstatus"), QStringLiteral("WeriteReportStatus"), QStringLiteral("LastEditRoom"),
    QStringLiteral("LastEditDate"), QStringLiteral("Ris_PatientId"), QStringLiteral("tiJianNum"),
    QStringLiteral("ZhunShengZhengNo"), QStringLiteral("songjianpart"), QStringLiteral("linchuanzhenduan"),
    QStringLiteral("dizhi"), QStringLiteral("money")};

// Draws a family name by weight, then a one- or two-character given name of the asked-for sex.
class NameMaker {
public:
    // Holds the generator by reference, so its draws interleave with Generator's own and are part
    // of the seeded sequence.
    explicit NameMaker(Random& random) : random_(random)
    {
        for (const Weighted& family : kFamilyNames)
            totalWeight_ += family.weight;
    }

    QString make(bool female)
    {
        // Walks the table, subtracting each weight until the draw falls inside one. A draw of 1000
        // passes 李 (719), leaving 281, which is below 王's 712, so the family is 王.
        int draw = random_.below(totalWeight_);
        const Weighted* family = std::begin(kFamilyNames);
        while (draw >= family->weight)
            draw -= (family++)->weight;
        QString name = QString::fromUtf8(family->text);
        if (!random_.chance(0.25))
            name += QString::fromUtf8(random_.pick(kFirstGiven));
        name += QString::fromUtf8(female ? random_.pick(kFemaleGiven) : random_.pick(kMaleGiven));
        return name;
    }

private:
    Random& random_;
    int totalWeight_ = 0;
};

// One row before formatting; empty strings for the optional numbers become nulls.
struct Examination {
    QString csid;
    QString name;
    bool female = false;
    int age = 0;
    QString source;
    QString patientId;
    QString outpatientNumber;
    QString inpatientNumber;
    QString healthCheckNumber;
    QString birthPermit;
    QString bed;
    QString address;
    QString department;
    QString clinicalDiagnosis;
    int fee = 0;
    QString requestingDoctor;
    QString examiningDoctor;
    QString reportingDoctor;
    QString checkingDoctor;
    QString part;
    QString findings;
    QString conclusion;
    bool positive = false;
    QDateTime examined;
    QDateTime reported;
    int images = 0;
    QString imagePath;
    QString room;
    bool held = false;
    int printed = 0;

    // The order here must stay in step with kColumns, since write() binds by position.
    QVariantList values(const Dialect& dialect) const
    {
        const QString sex = female ? QStringLiteral("女") : QStringLiteral("男");
        // A null of string type, so the bound null still carries a text type.
        const QVariant none(QMetaType::fromType<QString>());
        auto orNone = [&none](const QString& text) { return text.isEmpty() ? none : QVariant(text); };
        // Sex and positivity become words and age becomes text with its unit. State and the room
        // class are fixed, lock is false, and ReportState is the opposite of held. Both report
        // status columns are 1 only when held, and LastEditDate repeats the report time.
        return {csid, name, sex, QString::number(age), QStringLiteral("岁"), source, orNone(outpatientNumber),
            orNone(inpatientNumber), orNone(bed), requestingDoctor, examiningDoctor, reportingDoctor,
            orNone(checkingDoctor), part, findings, conclusion,
            positive ? QStringLiteral("阳性") : QStringLiteral("阴性"), dialect.dateTimeValue(examined),
            dialect.dateTimeValue(reported), images, imagePath, room, QStringLiteral("超声科"), true, !held, printed,
            false, held ? 1 : 0, held ? 1 : 0, room, dialect.dateTimeValue(reported), patientId,
            orNone(healthCheckNumber), orNone(birthPermit), department, clinicalDiagnosis, address, fee};
    }
};

class Generator {
public:
    // The 60 sonographers (six in ten female) and 300 clinicians are drawn before any examination,
    // so changing these counts shifts every later row.
    Generator(const Connection& connection, const ArchiveShape& shape)
        : connection_(connection), shape_(shape), random_(shape.seed), names_(random_)
    {
        for (int i = 0; i < 60; ++i)
            sonographers_ << names_.make(random_.chance(0.6));
        for (int i = 0; i < 300; ++i)
            clinicians_ << names_.make(random_.chance(0.5));
    }

    void run()
    {
        // The span runs from the day after lastDay minus years through lastDay inclusive, hence
        // the +1 in the day count.
        const QDate first = shape_.lastDay.addYears(-shape_.years).addDays(1);
        const std::vector<int> counts = dailyCounts(int(first.daysTo(shape_.lastDay)) + 1);
        QStringList placeholders;
        for (const QString& column : kColumns)
            placeholders << QLatin1Char(':') + column;
        // One statement with a ":column" placeholder per kColumns entry, prepared once and reused
        // for every row.
        insert_ = std::make_unique<Statement>(connection_,
            QStringLiteral("insert into patient (%1) values (%2)")
                .arg(kColumns.join(QLatin1Char(',')), placeholders.join(QLatin1Char(','))));
        // Opened before the first write; write() replaces it after each commit.
        transaction_ = std::make_unique<Transaction>(connection_);
        for (size_t day = 0; day < counts.size(); ++day)
            generateDay(first.addDays(qint64(day)), counts[day], day + 1 == counts.size());
        transaction_->commit();
    }

private:
    // Volume grows over the years and varies by a tenth from day to day; the
    // counts add up to exactly the number of examinations asked for.
    std::vector<int> dailyCounts(int days)
    {
        std::vector<double> cumulative(static_cast<size_t>(days), 0.0);
        double total = 0;
        for (int day = 0; day < days; ++day) {
            // Linear growth from 0.6 on the first day to 1.4 on the last; max(1, days − 1) keeps a
            // one-day span from dividing by zero.
            const double growth = 0.6 + 0.8 * day / std::max(1, days - 1);
            total += growth * (0.9 + 0.2 * random_.unit());
            cumulative[size_t(day)] = total;
        }
        std::vector<int> counts(static_cast<size_t>(days));
        qint64 before = 0;
        for (int day = 0; day < days; ++day) {
            // Each day takes the difference between its cumulative target and the previous one,
            // and the last day's target is exactly the total asked for, so truncation never loses
            // rows. For 10 examinations over two days with cumulatives 0.6 and 2.0, the days get
            // int(3.0) = 3 and 10 − 3 = 7.
            const qint64 upTo = day + 1 == days ? shape_.examinations
                                                : qint64(double(shape_.examinations) * cumulative[size_t(day)] / total);
            counts[size_t(day)] = int(upTo - before);
            before = upTo;
        }
        return counts;
    }

    // 08:00–12:00 and 13:30–17:30, in order.
    std::vector<QDateTime> workingTimes(QDate day, int count)
    {
        // Seconds are drawn over eight working hours and then sorted, so times ascend through the
        // day.
        constexpr int kHalfDay = 4 * 3600;
        std::vector<int> seconds(static_cast<size_t>(count));
        for (int& second : seconds)
            second = random_.below(2 * kHalfDay);
        std::sort(seconds.begin(), seconds.end());
        std::vector<QDateTime> times;
        times.reserve(size_t(count));
        for (int second : seconds) {
            // The first four hours map from 08:00 and the rest from 13:30. A second of 15000 is
            // past 14400, so it becomes 13:30 plus 600 s, 13:40:00; the latest possible is
            // 17:29:59.
            const int sinceMidnight = second < kHalfDay ? 8 * 3600 + second : 13 * 3600 + 1800 + second - kHalfDay;
            times.emplace_back(day, QTime(0, 0).addSecs(sinceMidnight));
        }
        return times;
    }

    void generateDay(QDate day, int count, bool lastDay)
    {
        const std::vector<QDateTime> times = workingTimes(day, count);
        std::vector<int> rooms(static_cast<size_t>(count));
        for (int& room : rooms) {
            const double u = random_.unit();
            // Squaring a uniform value crowds examinations into the low rooms, so room 1 is the
            // busiest. Because u < 1 the result stays within 1..rooms; with 5 rooms, u = 0.5 gives
            // 1 + int(1.25) = 2.
            room = 1 + int(shape_.rooms * u * u);
        }
        std::vector<bool> held(static_cast<size_t>(count), false);
        if (lastDay) {
            // Indexed by room number 1..rooms, so slot 0 always stays at −1 and is skipped; each
            // room's last examination of the day is marked held.
            std::vector<int> lastOfRoom(static_cast<size_t>(shape_.rooms) + 1, -1);
            for (int i = 0; i < count; ++i)
                lastOfRoom[size_t(rooms[size_t(i)])] = i;
            for (int last : lastOfRoom) {
                if (last >= 0)
                    held[size_t(last)] = true;
            }
        }
        const QString dayText = day.toString(QStringLiteral("yyyy-MM-dd"));
        for (int i = 0; i < count; ++i) {
            Examination examination = make(times[size_t(i)], rooms[size_t(i)]);
            // Unique within a day by position, counting from 1.
            examination.csid = QStringLiteral("cs-%1-%2").arg(dayText).arg(i + 1);
            examination.imagePath = QStringLiteral("\\\\CSServer1\\CSImage\\%1\\%2").arg(dayText, examination.csid);
            // A room that stopped in the middle of an examination leaves it held.
            examination.held = held[size_t(i)] || random_.chance(0.00005);
            // Held rows are never printed. Otherwise, 3% stay unprinted, and of the rest 5% are
            // printed twice and the others once.
            examination.printed = examination.held ? 0 : random_.chance(0.03) ? 0 : random_.chance(0.05) ? 2 : 1;
            write(examination);
        }
    }

    Examination make(const QDateTime& examined, int room)
    {
        Examination examination;
        const auto& kinds = examinationKinds();
        examination.female = random_.chance(0.6);
        // Sex is decided first; female-only kinds are redrawn until one fits a male patient.
        const ExaminationKind* kind = &kinds[size_t(random_.below(int(kinds.size())))];
        while (kind->femaleOnly && !examination.female)
            kind = &kinds[size_t(random_.below(int(kinds.size())))];
        examination.name = names_.make(examination.female);
        // Averaging two draws of 0..85 and adding 1 gives ages 1..86, peaked in the middle.
        examination.age = kind->obstetric ? random_.between(20, 42) : 1 + (random_.below(86) + random_.below(86)) / 2;
        examination.source = QString::fromUtf8(random_.pick(kSources));
        // One eight-digit number serves the patient id and whichever of the other numbers apply,
        // each with its own prefix.
        const QString number = QString::number(random_.between(10'000'000, 99'999'999));
        examination.patientId = QStringLiteral("P") + number;
        // Inpatients get an inpatient number and a bed; every other source gets an outpatient
        // number, and health checks also get a health-check number.
        if (examination.source == QStringLiteral("住院")) {
            examination.inpatientNumber = QStringLiteral("ZY") + number;
            examination.bed = QStringLiteral("%1床").arg(random_.between(1, 60));
        } else {
            examination.outpatientNumber = QStringLiteral("MZ") + number;
        }
        if (examination.source == QStringLiteral("体检"))
            examination.healthCheckNumber = QStringLiteral("TJ") + number;
        if (kind->obstetric)
            examination.birthPermit = QStringLiteral("ZS") + number;
        examination.address = QString::fromUtf8(random_.pick(kCities)) + QString::fromUtf8(random_.pick(kDistricts))
            + QString::fromUtf8(random_.pick(kRoads)) + QStringLiteral("%1号").arg(random_.between(1, 400));
        examination.department = QString::fromUtf8(random_.pick(kDepartments));
        examination.clinicalDiagnosis = QString::fromUtf8(random_.pick(kClinicalDiagnoses));
        examination.fee = random_.pick(kFees);
        examination.requestingDoctor = clinicians_[random_.below(int(clinicians_.size()))];
        // Each room has its own few sonographers.
        examination.examiningDoctor = sonographers_[(room * 7 + random_.below(3)) % sonographers_.size()];
        // Four in five reports are written by the examining doctor. Otherwise the room's fixed
        // fourth sonographer writes them, and the fifth checks three in ten. With 60 sonographers,
        // room 1 examines with entries 7–9, reports with 10 and checks with 11.
        examination.reportingDoctor
            = random_.chance(0.8) ? examination.examiningDoctor : sonographers_[(room * 7 + 3) % sonographers_.size()];
        if (random_.chance(0.3))
            examination.checkingDoctor = sonographers_[(room * 7 + 4) % sonographers_.size()];
        examination.part = QString::fromUtf8(kind->part);
        for (const Sentence& sentence : kind->normal)
            examination.findings += fill(sentence);
        // One abnormal sentence, which sets the conclusion and marks the row positive.
        if (random_.chance(0.3)) {
            const Sentence& finding = kind->abnormal[size_t(random_.below(int(kind->abnormal.size())))];
            examination.findings += fill(finding);
            examination.conclusion = QString::fromUtf8(finding.conclusion);
            examination.positive = true;
        } else {
            examination.conclusion = QString::fromUtf8(kind->normalConclusion);
        }
        // Three remarks drawn independently, so one may repeat.
        for (int i = 0; i < 3; ++i)
            examination.findings += QString::fromUtf8(random_.pick(kRemarks));
        examination.examined = examined;
        // The report follows the examination by 3 to 20 minutes.
        examination.reported = examined.addSecs(random_.between(180, 1200));
        examination.images = random_.between(2, 8);
        examination.room = roomName(room);
        return examination;
    }

    QString fill(const Sentence& sentence)
    {
        QString text = QString::fromUtf8(sentence.text);
        // Each "%1" gets its own number, so "%1×%1mm" holds two independent sizes. The search
        // resumes at the replaced spot, and the inserted digits contain no '%'.
        for (qsizetype at = text.indexOf(QLatin1String("%1")); at >= 0; at = text.indexOf(QLatin1String("%1"), at))
            text.replace(at, 2, QString::number(random_.between(sentence.low, sentence.high)));
        return text;
    }

    void write(const Examination& examination)
    {
        const QVariantList values = examination.values(connection_.dialect());
        for (qsizetype i = 0; i < values.size(); ++i)
            insert_->query().bindValue(int(i), values[i]);
        insert_->exec();
        if (++written_ % kRowsPerTransaction == 0) {
            transaction_->commit();
            transaction_ = std::make_unique<Transaction>(connection_);
        }
        // Progress about every twentieth of the archive; the +1 keeps the divisor above zero for
        // archives under 20 rows.
        if (written_ % (shape_.examinations / 20 + 1) == 0)
            std::fprintf(stderr, "  %lld of %lld examinations\n", written_, shape_.examinations);
    }

    const Connection& connection_;
    // Held by reference, so the shape must outlive the generator, as it does within
    // generateArchive.
    const ArchiveShape& shape_;
    Random random_;
    NameMaker names_;
    QStringList sonographers_;
    QStringList clinicians_;
    std::unique_ptr<Statement> insert_;
    std::unique_ptr<Transaction> transaction_;
    long long written_ = 0;
};

}  // namespace

QString ArchiveShape::key() const
{
    // With 1000000 examinations, 5 years, 6 rooms and seed 1 the key is "1000000x5y6r-s1-f4";
    // raising kFormat changes every key.
    return QStringLiteral("%1x%2y%3r-s%4-f%5").arg(examinations).arg(years).arg(rooms).arg(seed).arg(kFormat);
}

QString roomName(int number)
{
    // roomName(1) is "超声1室".
    return QStringLiteral("超声%1室").arg(number);
}

void generateArchive(const Connection& connection, const ArchiveShape& shape)
{
    const schema::Schema& schema = schema::programSchema();
    // Only the tables checkSchema reports missing are created. Rows already in patient are left as
    // they are, and the generated ones are added.
    schema::createMissing(
        connection, schema, schema::Database::Main, schema::checkSchema(connection, schema, schema::Database::Main));
    Generator(connection, shape).run();
}

}  // namespace rezori::bench
