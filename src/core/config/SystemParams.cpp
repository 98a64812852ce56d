/*
 * Keeps config.xml as a pugixml document in memory. Loading parses a whole file into a scratch
 * document and swaps it in only on success. Reads and writes address elements by section paths,
 * which are split on '/', checked name by name and resolved to the first matching element chain,
 * creating whatever is missing. Saving serialises into memory and replaces the file through
 * QSaveFile. XPath access finds nodes without creating them, except when WriteNodeText falls back
 * to ForceNode.
 */
#include "core/config/SystemParams.h"

#include "core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <limits>
#include <optional>

namespace rezori {

namespace {

// Windows stations may have written values holding CR LF; keep attribute
// values and texts exactly as stored instead of normalising their whitespace.
constexpr unsigned kParseOptions = (pugi::parse_default | pugi::parse_declaration | pugi::parse_comments)
    & ~pugi::parse_wconv_attribute & ~pugi::parse_eol;

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

QStringList sectionPieces(const QString& path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// Letters, '_' and every non-ASCII character may start a name, so section names in Chinese pass.
bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c.unicode() >= 0x80;
}

// Digits, '-' and '.' may follow the first character but not start a name: "2x" and "a:b" are
// rejected, while "x-2.a" is accepted.
bool isValidName(const QString& name)
{
    if (name.isEmpty() || !isNameStart(name[0]))
        return false;
    for (QChar c : name) {
        if (!(isNameStart(c) || c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return false;
    }
    return true;
}

void requireValidName(const QString& name)
{
    if (!isValidName(name))
        throw Error(ErrorCode::InvalidArgument, QStringLiteral("配置项名称无效: \"%1\"").arg(name));
}

// The first element, in document order, reached by the chain of names below
// `parent` — what selecting the absolute path as one node gives.
pugi::xml_node firstInDocumentOrder(pugi::xml_node parent, const QList<QByteArray>& names, qsizetype index)
{
    // Tries each matching child in order and descends into it before moving to its next sibling,
    // so a chain that fails under the first <MainForm> can still be found under a later one.
    for (pugi::xml_node child = parent.child(names[index].constData()); child;
         child = child.next_sibling(names[index].constData())) {
        if (index + 1 == names.size())
            return child;
        if (pugi::xml_node found = firstInDocumentOrder(child, names, index + 1))
            return found;
    }
    return {};
}

int lineOfOffset(const QByteArray& bytes, qsizetype offset)
{
    return int(bytes.left(offset).count('\n')) + 1;
}

QString textContent(pugi::xml_node node)
{
    // Text and CDATA give their value. Elements gather their children's text recursively, and
    // comments or processing instructions add nothing because they have no children.
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
        return QString::fromUtf8(node.value());
    QString text;
    for (pugi::xml_node child : node.children())
        text += textContent(child);
    return text;
}

struct ByteArrayWriter : pugi::xml_writer {
    QByteArray bytes;
    void write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
};

std::optional<qint64> parseDecimal(const QString& text)
{
    // Accepts only an optional sign followed by ASCII digits. "+12" gives 12, while " 12", "0x10",
    // "1e3" and a lone "-" give nullopt. toLongLong still fails for digits beyond the 64-bit
    // range.
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-')) ? 1 : 0;
    if (i == text.size())
        return std::nullopt;
    for (qsizetype k = i; k < text.size(); ++k) {
        if (text[k] < QLatin1Char('0') || text[k] > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<int> parseInt32(const QString& text)
{
    const std::optional<qint64> value = parseDecimal(text);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

}  // namespace

TSystemParams::TSystemParams() = default;

TSystemParams::TSystemParams(const QString& fileName)
{
    LoadFromFile(fileName);
}

void TSystemParams::LoadFromFile(const QString& fileName)
{
    // The path is resolved once against the current directory, so later saves do not depend on
    // where the program runs by then.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    QFile file(path);
    if (!file.exists())
        throw Error(ErrorCode::FileMissing, fileName + QStringLiteral(" 文件没有找到,加载xml失败"));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(ErrorCode::FileUnreadable, QStringLiteral("无法读取配置文件 %1: %2").arg(path, file.errorString()));
    LoadFromBytes(file.readAll(), path);
}

void TSystemParams::LoadFromBytes(const QByteArray& bytes, const QString& fileName)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    pugi::xml_document parsed;
    // The file is parsed into a local document, so on any error the previous document and
    // fileName_ stay as they were.
    const pugi::xml_parse_result result = parsed.load_buffer(bytes.constData(), size_t(bytes.size()), kParseOptions);
    if (!result) {
        throw Error(ErrorCode::MalformedFile,
            QStringLiteral("配置文件 %1 格式错误，第 %2 行: %3")
                .arg(path)
                .arg(lineOfOffset(bytes, qsizetype(result.offset)))
                .arg(QString::fromUtf8(result.description())));
    }
    // The store names the new file only once it holds that file's document.
    document_.reset(parsed);
    fileName_ = path;
}

void TSystemParams::Save() const
{
    if (fileName_.isEmpty())
        throw Error(ErrorCode::InvalidArgument, QStringLiteral("配置没有从文件加载，无法保存"));
    SaveAs(fileName_);
}

void TSystemParams::SaveAs(const QString& fileName) const
{
    // A bare name resolves beside the loaded file, never in the working directory.
    if (fileName_.isEmpty() && QFileInfo(fileName).isRelative())
        throw Error(ErrorCode::InvalidArgument, QStringLiteral("配置没有从文件加载，无法保存到 %1").arg(fileName));
    // With a loaded file, a relative name lands in that file's folder and an absolute one is used
    // as given.
    const QString target
        = fileName_.isEmpty() ? fileName : QDir(QFileInfo(fileName_).absolutePath()).absoluteFilePath(fileName);

    ByteArrayWriter writer;
    bool hasDeclaration = false;
    // A declaration kept from the loaded file is written as part of the document. Otherwise a
    // UTF-8 declaration is put first, and format_no_declaration stops pugixml from adding a second
    // one.
    for (pugi::xml_node child : document_.children())
        hasDeclaration = hasDeclaration || child.type() == pugi::node_declaration;
    if (!hasDeclaration)
        writer.bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    document_.save(writer, "\t", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);

    // config.xml may hold the storage share's password: owner only.
    QSaveFile file(target);
    // The checks run in order and stop at the first failure. Permissions are set before commit
    // replaces the target, and a QSaveFile that is never committed leaves the target untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(writer.bytes) != writer.bytes.size()
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !file.commit()) {
        throw Error(
            ErrorCode::FileUnwritable, QStringLiteral("无法保存配置文件 %1: %2").arg(target, file.errorString()));
    }
}

pugi::xml_node TSystemParams::ForceNode(const QString& sectionPath)
{
    const QStringList pieces = sectionPieces(sectionPath);
    if (pieces.isEmpty())
        throw Error(ErrorCode::InvalidArgument, QStringLiteral("配置节路径为空"));
    for (const QString& piece : pieces)
        requireValidName(piece);

    // A document holds one root element, so a path naming any other root is refused rather than
    // adding a second.
    if (pugi::xml_node root = document_.document_element(); root && QString::fromUtf8(root.name()) != pieces.first()) {
        throw Error(ErrorCode::RootConflict,
            QStringLiteral("已经有一个根元素%1了，不能再加一个不同的根%2")
                .arg(QString::fromUtf8(root.name()), pieces.first()));
    }

    QList<QByteArray> names;
    pugi::xml_node previous = document_;
    // Each prefix is searched from the top of the document, and a missing piece is appended under
    // the node found for the previous prefix. For "/config/MainForm/toolbar" where no <MainForm>
    // has a <toolbar>, the toolbar is created under the first <MainForm>.
    for (const QString& piece : pieces) {
        names << utf8(piece);
        pugi::xml_node node = firstInDocumentOrder(document_, names, 0);
        if (!node)
            node = previous.append_child(names.last().constData());
        previous = node;
    }
    return previous;
}

QString TSystemParams::ReadString(const QString& section, const QString& attribute, const QString& defaultValue)
{
    const pugi::xml_node node = ForceNode(section);
    // Only a missing attribute gives the default; a present one is returned as stored, whatever
    // its text.
    const pugi::xml_attribute found = node.attribute(utf8(attribute).constData());
    return found ? QString::fromUtf8(found.value()) : defaultValue;
}

int TSystemParams::ReadInteger(const QString& section, const QString& attribute, int defaultValue)
{
    // The default goes through the same text parse as a stored value. Text that fails the parse,
    // such as "12 ", throws instead of falling back to the default.
    const QString text = ReadString(section, attribute, QString::number(defaultValue));
    const std::optional<int> value = parseInt32(text);
    if (!value)
        throw Error(
            ErrorCode::Conversion, QStringLiteral("'%1' 不是有效的整数值 (%2 %3)").arg(text, section, attribute));
    return *value;
}

bool TSystemParams::ReadBool(const QString& section, const QString& attribute, bool defaultValue)
{
    const QString text
        = ReadString(section, attribute, defaultValue ? QStringLiteral("True") : QStringLiteral("False"));
    // Words are checked first, then numbers: "2" gives true, "0" gives false, and "yes" gives the
    // default.
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (const std::optional<qint64> number = parseDecimal(text))
        return *number != 0;
    return defaultValue;
}

void TSystemParams::WriteString(const QString& section, const QString& attribute, const QString& value)
{
    // The attribute name is checked before ForceNode, so a bad name throws without creating the
    // section.
    requireValidName(attribute);
    pugi::xml_node node = ForceNode(section);
    const QByteArray name = utf8(attribute);
    pugi::xml_attribute target = node.attribute(name.constData());
    if (!target)
        target = node.append_attribute(name.constData());
    target.set_value(utf8(value).constData());
}

void TSystemParams::WriteInteger(const QString& section, const QString& attribute, int value)
{
    WriteString(section, attribute, QString::number(value));
}

void TSystemParams::WriteBool(const QString& section, const QString& attribute, bool value)
{
    WriteString(section, attribute, value ? QStringLiteral("True") : QStringLiteral("False"));
}

namespace {

pugi::xpath_node selectOne(const pugi::xml_document& document, const QString& xpath)
{
    try {
        // pugixml throws xpath_exception for an expression it cannot compile, and that becomes
        // Error(InvalidArgument). select_node gives the first match in document order.
        return document.select_node(xpath.toUtf8().constData());
    } catch (const pugi::xpath_exception& e) {
        throw Error(ErrorCode::InvalidArgument,
            QStringLiteral("XPath 无效 \"%1\": %2").arg(xpath, QString::fromUtf8(e.what())));
    }
}

}  // namespace

QString TSystemParams::ReadNodeText(const QString& xpath, const QString& defaultValue) const
{
    const pugi::xpath_node found = selectOne(document_, xpath);
    if (found.attribute())
        return QString::fromUtf8(found.attribute().value());
    if (found.node())
        return textContent(found.node());
    return defaultValue;
}

void TSystemParams::WriteNodeText(const QString& xpath, const QString& text)
{
    const pugi::xpath_node found = selectOne(document_, xpath);
    if (found.attribute()) {
        found.attribute().set_value(utf8(text).constData());
        return;
    }
    // Only a plain slash path can be forced. A missing target such as "/config/Print/@x" reaches
    // ForceNode, whose name check throws.
    pugi::xml_node node = found.node() ? found.node() : ForceNode(xpath);
    // Every child is removed, child elements included, leaving only the single text node set
    // below.
    while (node.first_child())
        node.remove_child(node.first_child());
    node.append_child(pugi::node_pcdata).set_value(utf8(text).constData());
}

}  // namespace rezori
