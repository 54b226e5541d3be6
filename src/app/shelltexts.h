#pragma once
// Texts of the application shell: the main window's status line, hints and help button.

namespace zorvane {

inline constexpr const char* kStatusLoading = "數據載入中，請稍候";
inline constexpr const char* kStatusLoadedPrefix = "數據載入完成，共用";
inline constexpr const char* kStatusLoadedSuffix = "毫秒";
inline constexpr const char* kStatusHelpPointer = "若需使用說明，請到Tessik資料站查看";
inline constexpr const char* kHelpHintLine2 = "查看說明和更新(外部連結)";
inline constexpr const char* kHelpHintLine3 = "最好的魔力研究起點";
inline constexpr const char* kHelpFirstStartHint = "如果您是第一次使用的話 麻煩點擊這裡";
inline constexpr const char* kTrayRestoreHint = "按Alt+E或點擊圖示回到計算器";
/// Ctrl+D or 我的寵物庫 with nothing saved yet.
inline constexpr const char* kLibraryEmptyStatus = "寵物庫是空的，請先在模擬窗口存入寵物";

/// Captions of the main window's labels.
inline constexpr const char* kLabelPetData = "寵物資料";
inline constexpr const char* kLabelRatio = "能力倍率";
inline constexpr const char* kLabelGrades = "最高檔次";
inline constexpr const char* kLabelLevel = "當前等級";
inline constexpr const char* kLabelStats = "當前能力";
inline constexpr const char* kLabelMode = "運算模式";

/// The mode selector's captions, tags 1..8.
inline constexpr const char* kModeCaptions[8] = {"智", "野", "無", "體", "力", "防", "敏", "魔"};

}  // namespace zorvane
