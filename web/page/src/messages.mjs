// Every text the page shows, in simplified Chinese, and the engine's faults
// worded from their codes.

// What cannot be loaded for a command that needs the join model.
const modelUnloadable = (command, reason) =>
  command === "还原" ? `还原模型无法载入：${reason}。` : `${command}需要还原模型，但它无法载入：${reason}。`;

const FAULTS = {
  CarriageReturnLineEnds: "行尾只有回车符，请以换行符保存",
  CarriageReturnInKey: "原始字里有回车符（栏内的回车符请写作 \\r）",
  CarriageReturnInReplacement: "替换字里有回车符（栏内的回车符请写作 \\r）",
  LineNotUtf8: "这一行不是有效的 UTF-8 文本（请把文件存为 UTF-8）",
  LineWithNul: "这一行含有空字节，不是文本文件（请把文件存为 UTF-8）",
  NoTab: "原始字和替换字之间没有制表符",
  MoreThanTwoFields: "多于两栏（栏内的制表符请写作 \\t）",
  UnknownEscapeInKey: "原始字里有不认识的转义",
  UnknownEscapeInReplacement: "替换字里有不认识的转义",
  EmptyKey: "原始字为空",
  MarkWithoutPlaceholder: "标注格式里要有 {c}（原字）或 {p}（部件）",
  SeparatorEmpty: "还原用的分隔符不能为空",
  SeparatorWithChinese: "还原用的分隔符里不能有汉字或部件",
  SeparatorWithLineBreak: "还原用的分隔符里不能有换行",
  ModelUnreadable: "还原模型文件无法读取",
  ModelNotAModel: "还原模型文件不是本程序的模型",
  ModelCutShort: "还原模型文件不完整",
  ModelByteOrder: "还原模型文件的字节序与本机不符",
  ModelDamaged: "还原模型文件已损坏或不完整",
  ModelOtherVersion: "还原模型文件的版本与本页面不符",
  ModelOtherBuild: "还原模型文件与本页面不是同一版本",
  OnlyEmpty: "“只拆这些词”里没有词",
  OnlyWithoutChinese: "“只拆这些词”里有不含汉字的词",
  OnlyBlankInWord: "词表的这一行在词的中间有空格或字节顺序标记（BOM），已跳过",
  UnknownSet: "没有这个词典集",
  OnePerWordWithoutOnly: "“每个词只拆一个字”要先给出只拆的词",
  OnlyNotUtf8: "词表的这一行不是有效的 UTF-8 文本（请把文件存为 UTF-8）",
};

// The faults of the system around the engine: files, folders, conversions and
// the database, with {file} and {1}, {2}, … where the fault's values go.
const SYSTEM_FAULTS = {
  StandardInputClosed: "无法读取标准输入：它已关闭",
  StandardOutputClosed: "无法写入标准输出：它已关闭",
  NotOpened: "无法打开 {file}：{1}",
  NotRead: "无法读取 {file}：{1}",
  DeviceNotRead: "无法读取 {file}：它是设备，不是文件",
  FifoWithoutWriter: "无法读取 {file}：它是没有写入方的管道（FIFO）",
  TooLarge: "{file} 大于 {1} MiB，超过任何词典或词表的大小，没有读取",
  ByteNotInEncoding: "{file}：位置 {2} 的字节 {1} 不是 {3} 文本，没有写入任何内容",
  NotWritten: "无法写入 {file}：{1}",
  NotCreated: "无法创建 {file}：{1}",
  NotReplaced: "无法替换 {file}：{1}",
  Unreachable: "无法访问 {file}：{1}",
  WriteToFolder: "{file} 是文件夹，没有写入任何内容。",
  WriteToFifo: "{file} 是管道（FIFO），不是文件，没有写入任何内容。",
  WriteToSocket: "{file} 是套接字，不是文件，没有写入任何内容。",
  WriteToDevice: "{file} 是设备，不是文件，没有写入任何内容。",
  ExportOverDatabase: "{file} 就是正在导出的数据库，没有写入任何内容。",
  ExportOverNonText: "{file} 已存在且不是文本文件（可能是数据库），没有写入任何内容。",
  ImportWouldEmpty: "{file} 里没有词条，用它替换会清空词典，没有做任何改动。",
  ModelMissing: "找不到还原模型（查找过 {1}）",
  NoDataFolder: "没有可以存放词典的文件夹：请设置 {1}。",
  OwnFolderUnknown: "找不到程序自己所在的文件夹：{1}",
  ConversionNotStarted: "无法开始从 {1} 到 {2} 的编码转换：{3}",
  ConversionFailed: "编码转换失败",
  AlreadyExists: "{file} 已存在，保持原样未动。",
  CreateOverFolder: "{file} 是文件夹，没有创建任何内容。",
  DatabaseNotPlaced: "无法创建 {file}：{1}。",
  DatabaseNotReplaced: "无法替换 {file}：{1}。",
  DatabaseHeldOpen: "无法替换 {file}：{1}；有程序（拆字窗口）正打开着它。请关闭那个程序后重试。",
  FolderNotCreated: "无法创建文件夹 {file}：{1}。",
  DefaultNotCopied: "无法把默认词典 {file} 复制到 {1}：{2}。",
  DefaultNotPlaced: "无法把默认词典放到 {file}：{1}。",
  DatabaseNotCreated: "无法创建文件 {file}。",
  DatabaseNotBuilt: "无法创建 {file}：{1}",
  DatabaseBeingWritten: "{file} 正被另一个进程写入，保持原样未动。请等它完成后重试。",
  DatabaseNotFound: "找不到文件 {file}。",
  DatabaseIsFolder: "{file} 是文件夹，不是数据库文件。",
  DatabaseIsFifo: "{file} 是管道（FIFO），不是数据库文件。",
  DatabaseIsSocket: "{file} 是套接字，不是数据库文件。",
  DatabaseIsDevice: "{file} 是设备，不是数据库文件。",
  DatabaseUnprotected: "密码无效：数据库 {file} 没有用本程序的密码保护。",
  DatabaseOfSqlcipher4:
    "数据库 {file} 是用 SQLCipher 4 的默认设置写的，本程序使用 SQLCipher 3 的设置。" +
    "请用 SQLCipher 4 转换：以密码打开并设 PRAGMA cipher_compatibility = 4，用同一 KEY ATTACH 一个新文件，" +
    "执行 PRAGMA new.cipher_compatibility = 3 和 SELECT sqlcipher_export('new')，然后使用新文件。",
  WrongPassword: "数据库 {file} 的密码无效。",
  UnrecognizedFormat: "无法识别的数据库格式：{file}。",
  DatabaseNotOpened: "无法打开文件 {file}。",
  DatabaseNotOpenedBecause: "无法打开文件 {file}：{1}。",
  DatabaseUnreachable: "无法打开 {file}：{1}。",
  NoDatabaseNamed: "连接没有指定数据库文件。",
  DatabaseMoved: "数据库文件 {file} 在打开期间被移动或替换，这次改动没有写入。下次会使用现在那里的文件。",
  DatabaseReadOnly: "无法更新：数据库或对象是只读的。",
  DatabaseInUse: "数据库文件 {file} 正被另一个进程使用。",
  DiskFull: "磁盘已满，改动无法写入。",
  NotADatabase: "密码无效，或者这个文件不是数据库。",
  DatabaseDamaged: "数据库文件 {file} 已损坏（数据库映像格式错误），请从备份恢复。",
  DatabaseNoAnswer: "数据库文件 {file} 在 {1} 秒内没有响应，命令已停止：它的某个表可能是不会结束的视图。",
  DatabaseIoError: "读写数据库文件 {file} 时出现磁盘 I/O 错误。",
  DatabaseIoErrorBecause: "读写数据库文件 {file} 时出现磁盘 I/O 错误：{1}。",
  JournalNotCreated: "无法更新数据库：文件夹 {file} 不允许在数据库文件旁创建日志文件。",
  DatabaseEngine: "数据库引擎出错：{1}",
  DatabaseEngineAt: "数据库引擎出错：{1}（{file}）",
};

// A system fault's template with its values put in.
function filled(pattern, fault) {
  return pattern.replace(/\{(file|[1-9])\}/g, (_, name) =>
    name === "file" ? (fault.source ?? "") : (fault.values?.[Number(name) - 1] ?? ""),
  );
}

// The faults of the 不拆这些词 field, where they differ.
const KEEP_FAULTS = {
  OnlyEmpty: "“不拆这些词”里没有词",
  OnlyWithoutChinese: "“不拆这些词”里有不含汉字的词",
};

// A fault of the engine in words: "FILE 第 N 行：…" for a line of a file;
// list: the word field a word list's fault is of ("only", "keep").
export function faultText(fault, list = "only") {
  if (SYSTEM_FAULTS[fault.code]) return filled(SYSTEM_FAULTS[fault.code], fault);
  const described = (list === "keep" && KEEP_FAULTS[fault.code]) || FAULTS[fault.code];
  if (!described) return `拆字引擎出错（${fault.code}）`;
  const word = fault.code.startsWith("Only") && fault.text ? `：“${fault.text}”` : "";
  if (fault.line > 0) {
    const where = fault.source ? `${fault.source} 第 ${fault.line} 行` : `第 ${fault.line} 行`;
    return `${where}：${described}`;
  }
  return described + word;
}

export const TEXT = {
  engineFailed: (reason) => `拆字引擎无法启动（${reason}）。请刷新页面。`,
  engineUnavailable: "拆字引擎无法启动：这个浏览器可能太旧，不支持 WebAssembly。请换用较新的浏览器。",
  unexpected: "出了意外的错误，操作没有完成。请刷新页面后重试。",
  optionsUnreadable: "浏览器里保存的拆分方式无法读取，已恢复默认设置。",
  entriesUnreadable: (count, first) =>
    `浏览器里保存的词条有 ${count} 行无法读取（${first}），这些行已跳过，其余词条照常使用。` +
    "原来的内容已另存一份，可以用“导出无法读取的原文”取回。",
  entriesUnreadableNotKept: (count, first) =>
    `浏览器里保存的词条有 ${count} 行无法读取（${first}），这些行暂时跳过。` +
    "浏览器存储已满，无法另存原来的内容，所以在腾出空间之前不会改写它。",
  notChangedUnreadable:
    "没有保存：浏览器里保存的词条有无法读取的行，而存储已满，无法先把原文另存一份。" +
    "请先导出词条，再清理这个网站的存储空间。",
  storageRefused: "没有保存：这个浏览器的存储已满或拒绝保存，词条没有改动。请导出词条，以免丢失。",
  importNotKept: "没有导入：这些词条放不进这个浏览器的存储（已满或被拒绝），词条没有改动。",
  varySeedFault: "换法编号只能写数字，0 到 4294967295（留空则不换）。",
  optionsNotKept: "拆分方式无法保存在这个浏览器里（存储已满或被拒绝），本次仍然有效，下次打开时会恢复默认。",
  emptyKey: "原始字不能为空！",
  emptyReplacement: "替换字不能为空！",
  saved: "保存成功！",
  deleted: "删除成功！",
  deleteQuestion: (key) => `确定删除【${key}】吗？`,
  noEntry: (key) => `“${key}”没有条目。`,
  ownEntry: "这是你自己的词条。",
  defaultEntry: "这是默认词库的条目。",
  nothingToDelete: (key) => `“${key}”没有你自己的词条，无可删除。`,
  changedElsewhere: "词条已在另一个标签页里修改，这里已随之更新。",
  exported: (count) => `已导出 ${count} 条词条（zelk-dict import 可读）。`,
  imported: ({ added, changed, repeated }) =>
    `已导入：新增 ${added} 条，修改 ${changed} 条` +
    (repeated > 0 ? `；${repeated} 行重复了前面的原始字，以最后一行为准。` : "。"),
  importRefused: (reason) => `无法导入，词条没有改动。${reason}`,
  fileUnreadable: (name) => `无法读取文件 ${name}。`,
  copied: "已复制到剪贴板。",
  nothingToCopy: "没有可复制的内容。",
  copyRefused: "无法复制：请选中结果后按 Ctrl+C。",
  ambiguous: (separator) => `原文在两个汉字之间已有分隔符“${separator}”：还原时会被当作拆分加上的而去掉。`,
  wholeOccurrences: (count) =>
    `有 ${count.toLocaleString("zh-CN")} 处词里没有可拆的字（词典里没有它们的字），保持原样。`,
  longResult: (count) => `已拆分 ${count.toLocaleString("zh-CN")} 个字符；结果很长，按行显示，不自动换行。`,
  resultCut: (count, shown) =>
    `结果很长，共 ${count.toLocaleString("zh-CN")} 个字符，框里只显示开头 ${shown.toLocaleString("zh-CN")} 个；“复制”复制全部。`,
  joined: "已还原（读的是“原始句子”里的拆分文本）。",
  nothingJoined: "原始句子里没有拆分过的字可以还原（还原读的是“原始句子”里的拆分文本）。",
  sentenceTooLong: "原始句子超过 1 MB，刷新或关闭页面后不会保留。",
  sentenceNotKept: "原始句子无法保存在这个浏览器里（存储已满或被拒绝），刷新或关闭页面后不会保留。",
  // command: what needs the model, "还原" or "“每个词只拆一个字”".
  modelNeedsNetwork: (command) => `${command}需要先联网使用一次，以下载还原模型；现在没有网络，请联网后再试。拆分和换一种不需要它。`,
  busy: "正在处理上一个操作，请稍候。",
  splitting: "正在拆分",
  joining: "正在还原",
  modelDownloading: "正在下载还原模型",
  modelLoading: "正在载入还原模型",
  modelPreparing: "正在准备还原模型",
  modelFailed: (command, reason) => `${modelUnloadable(command, reason)}请刷新页面后重试。`,
  modelStillDamaged: (command, reason) =>
    `${modelUnloadable(command, reason)}已绕过浏览器缓存重新下载，仍然如此：网站上的文件有误，请稍后再试或告知网站维护者。拆分和换一种不需要它。`,
  modelHttp: (status) => `服务器答复 ${status}`,
  modelNetwork: "网络连接失败",
  modelIncomplete: "下载不完整",
  modelScript: (name) => `${name} 无法读取`,
  noParts: "请输入部件或部件的拼音。",
  rimeWritten: (count) => `已生成 zelk-rime.zip（${count} 个文件）：解压到 Rime 的用户文件夹，再重新部署。`,
  notFound: (parts) => `没有由 ${parts} 组成的字。`,
  found: (count, shown) =>
    count > shown ? `找到 ${count} 个字，常用的在前；列出前 ${shown} 个。` : `找到 ${count} 个字，常用的在前。`,
  noChinese: "原始句子里没有汉字。",
  coverage: (chinese, split) => `汉字 ${chinese} 个，可拆分 ${split} 个（${((100 * split) / chinese).toFixed(2)}%）。`,
};
