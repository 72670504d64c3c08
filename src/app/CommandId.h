#pragma once

// The ids of the main window's commands. The numbers are those the commands
// have always had (tests and the action data use them), so they stay fixed.
enum class CommandId : int {
    // 文件
    FileNew = 57600,           // 新建
    FileOpen = 57601,          // 打开
    FileSave = 57603,          // 保存
    FileSaveAs = 57604,        // 另存为
    FilePrint = 57607,         // 打印
    FilePrintPreview = 57609,  // 打印预览
    FilePrintSetup = 57606,    // 打印设置
    ExportPdf = 32830,         // 导出PDF (beyond the specified items)
    RecentFile = 57616,        // 最近文件
    NewSchool = 32821,         // 新建学校 (beyond the specified items)
    OpenSchool = 32826,        // 打开学校 (beyond the specified items)
    RecentSchools = 32827,     // 最近的学校, a submenu (beyond the specified items)
    ExportExcel = 32820,       // 导出Excel (beyond the specified items)
    PublishSite = 32822,       // 发布网页 (beyond the specified items)
    Exit = 57665,              // 退出
    // 编辑
    Undo = 57643,               // 撤消
    Redo = 57644,               // 重做 (beyond the specified items)
    LockPlacedLessons = 32793,  // 锁定己排课程
    UnlockAllLessons = 32794,   // 解锁所有课程
    AutoSchedule = 32774,       // 自动排课
    CompleteTimetable = 32800,  // 完成排课 (beyond the specified items)
    UnplacedLessons = 32801,    // 未排课程 (beyond the specified items)
    TimetableQuality = 32802,   // 排课质量 (beyond the specified items)
    CoverLessons = 32803,       // 调代课 (beyond the specified items)
    Copy = 57634,
    Cut = 57635,
    Paste = 57637,
    // 显示 and 选项
    ToolBar = 59392,               // 工具栏
    StatusBar = 59393,             // 状态栏
    ShowTeacherMiniTable = 32784,  // 显示教师任课小表
    // 帮助
    Help = 57670,   // 使用帮助
    About = 57664,  // 关于 排课系统
    // The tool bar's view modes and its other buttons
    ClassMode = 32778,        // 班
    TeacherMode = 32782,      // 个
    WholeSchoolMode = 32780,  // 总
    OperationTips = 32787,    // 操作提示
    AutoPkFlag = 32797,       // T
    // 查看: the view modes by keyboard and 查找 (beyond the specified items)
    ClassModeEntry = 32841,        // 班级课表
    TeacherModeEntry = 32842,      // 教师个人表
    WholeSchoolModeEntry = 32843,  // 总表
    Find = 32840,                  // 查找班级或教师
    // F6 and Shift+F6: taken, no panes to move between
    NextPane = 57680,
    PreviousPane = 57681,
};
