; The installer of 澄墨 for Windows: a per-user installation (no
; administrator), a Start-menu entry that starts the window in the user's
; own folder, and an uninstaller that keeps the user's dictionary unless
; asked, and removes only the files that are still as it installed them.
; makensis -INPUTCHARSET UTF8 -DSTAGE=<folder> -DOUTFILE=<setup.exe>
;   -DVERSION=<x.y.z> -DICON=<zelk.ico> -DHELPER=<zelk-setup-helper.exe> installer.nsi
Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include WordFunc.nsh

!define PRODUCT "澄墨拆字"
!define CLIP_SPLIT "澄墨拆字 - 拆分剪贴板"
!define CLIP_JOIN "澄墨拆字 - 还原剪贴板"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\zelk"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\zelk"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "澄墨 ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT} ${VERSION} 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "2026 The zelk developers; MIT licence"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\zelk.exe"
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

; Written into the programs' folder: a Zelk.dll beside it is the copy this
; installer shipped, which an update may replace. Any other Zelk.dll is
; somebody's dictionary, never written over nor removed. It lists the
; SHA-256 of each file installed: the uninstaller removes a file only while
; its bytes are still those.
!define MARKER "zelk-installed.txt"
!define DATA_FOLDER "$LOCALAPPDATA\zelk"
!define SETUP_HELPER "$PLUGINSDIR\zelk-setup-helper.exe"
; The files this installer puts in the programs' folder (SET_FILES: the
; dictionary sets' files, as data/sets.tsv lists them).
!define INSTALLED_FILES "zelk.exe zelk-dict.exe zelk-split.exe zelk-clip.exe Zelk.dll join-model.bin ${SET_FILES} zelk-rime.zip README.txt NOTICE.txt uninstall.exe"

; $R9: the helper's exit status for its arguments (nsExec runs it hidden).
!macro Helper ARGUMENTS
    nsExec::Exec '"${SETUP_HELPER}" ${ARGUMENTS}'
    Pop $R9
!macroend

; The files of a failed installation, which it has just written: each of
; INSTALLED_FILES.
Function DeleteInstalledFiles
    StrCpy $R7 1
    ${Do}
        ClearErrors
        ${WordFind} "${INSTALLED_FILES}" " " "E+$R7" $R6
        ${If} ${Errors}
            ${ExitDo}
        ${EndIf}
        Delete "$INSTDIR\$R6"
        IntOp $R7 $R7 + 1
    ${Loop}
FunctionEnd

; Ends the installer with a message (said in a silent run too, on no screen)
; and a failing status.
!macro Refuse TEXT
    MessageBox MB_OK|MB_ICONSTOP "${TEXT}" /SD IDOK
    SetErrorLevel 2
    Quit
!macroend

; $1: "yes" when $INSTDIR holds an installation of an earlier installer,
; which wrote no marker: the folder its uninstall entry names, with its
; programs and its uninstaller.
Function IsEarlierInstallation
    StrCpy $1 "no"
    ReadRegStr $2 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $2 != ""
        !insertmacro Helper 'same-folder "$2\." "$INSTDIR\."'
        ${If} $R9 == 0
        ${AndIf} ${FileExists} "$INSTDIR\zelk.exe"
        ${AndIf} ${FileExists} "$INSTDIR\zelk-dict.exe"
        ${AndIf} ${FileExists} "$INSTDIR\zelk-split.exe"
        ${AndIf} ${FileExists} "$INSTDIR\uninstall.exe"
            StrCpy $1 "yes"
        ${EndIf}
    ${EndIf}
FunctionEnd

; $0: whether $INSTDIR may take the programs ("ok"): never the user's data
; folder, however the path is spelled and whether or not it exists yet
; ("data"), never a folder with a Zelk.dll that this installer did not put
; there ("dictionary").
Function CheckInstallFolder
    StrCpy $0 "ok"
    ; (Each path ends in "\.", so that a trailing "\" never escapes its quote.)
    !insertmacro Helper 'same-folder "$INSTDIR\." "${DATA_FOLDER}\."'
    ${If} $R9 != 1
        ; The same folder, or a path that names none: never installed into.
        StrCpy $0 "data"
    ${ElseIf} ${FileExists} "$INSTDIR\Zelk.dll"
    ${AndIfNot} ${FileExists} "$INSTDIR\${MARKER}"
        Call IsEarlierInstallation
        ${If} $1 != "yes"
            StrCpy $0 "dictionary"
        ${EndIf}
    ${EndIf}
FunctionEnd

Function .onVerifyInstDir
    Call CheckInstallFolder
    ${If} $0 != "ok"
        Abort
    ${EndIf}
FunctionEnd

Section "-Install"
    Call CheckInstallFolder
    ${If} $0 == "data"
        !insertmacro Refuse "不能安装到“${DATA_FOLDER}”：那是存放您的词典（Zelk.dll）的文件夹。请选择另一个文件夹。"
    ${ElseIf} $0 == "dictionary"
        !insertmacro Refuse "不能安装到“$INSTDIR”：那里已有一个不是本安装程序放入的 Zelk.dll（可能是您的词典）。请选择另一个文件夹。"
    ${EndIf}
    ; Nothing is written anywhere else before the folder has taken every file.
    CreateDirectory "$INSTDIR"
    ClearErrors
    FileOpen $0 "$INSTDIR\${MARKER}" w
    ${If} ${Errors}
        !insertmacro Refuse "无法写入安装文件夹“$INSTDIR”。请选择您有权写入的文件夹。"
    ${EndIf}
    FileWrite $0 "澄墨拆字 ${VERSION}: the files of this folder were put here by its installer.$\r$\n"
    FileClose $0
    SetOutPath "$INSTDIR"
    ClearErrors
    File /r "${STAGE}\*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    ; (Testing the error flag clears it: its state is kept in $R8.)
    StrCpy $R8 "written"
    ${If} ${Errors}
        StrCpy $R8 "failed"
    ${Else}
        !insertmacro Helper 'record "$INSTDIR" ${INSTALLED_FILES}'
        ${If} $R9 != 0
            StrCpy $R8 "failed"
        ${EndIf}
    ${EndIf}
    ${If} $R8 == "failed"
        Call DeleteInstalledFiles
        Delete "$INSTDIR\${MARKER}"
        RMDir "$INSTDIR"
        !insertmacro Refuse "安装失败：无法把文件写入“$INSTDIR”（磁盘已满，或文件正被使用）。"
    ${EndIf}
    ; The shortcut's working folder is the user's data folder, where the
    ; program copies Zelk.dll at its first start.
    CreateDirectory "${DATA_FOLDER}"
    SetOutPath "${DATA_FOLDER}"
    CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\zelk.exe" "" "$INSTDIR\zelk.exe" 0
    ; The clipboard split and read back in place, each on a hot key that
    ; Windows gives a Start-menu shortcut (its properties change it).
    CreateShortCut "$SMPROGRAMS\${CLIP_SPLIT}.lnk" "$INSTDIR\zelk-clip.exe" "" \
        "$INSTDIR\zelk.exe" 0 SW_SHOWNORMAL "CONTROL|ALT|Z" "拆分剪贴板里的文字（Ctrl+Alt+Z）"
    CreateShortCut "$SMPROGRAMS\${CLIP_JOIN}.lnk" "$INSTDIR\zelk-clip.exe" "--join" \
        "$INSTDIR\zelk.exe" 0 SW_SHOWNORMAL "CONTROL|ALT|X" "还原剪贴板里的拆分文字（Ctrl+Alt+X）"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "澄墨"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zelk.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; A dictionary that splits every structure, for a user who has none yet
; (chosen on the components page, or /ALLSTRUCTURES in a silent run): a
; Zelk.dll already in the data folder is the user's, never touched.
Section /o "所有结构都拆" AllStructures
    ${If} ${FileExists} "${DATA_FOLDER}\Zelk.dll"
        DetailPrint "已有词典“${DATA_FOLDER}\Zelk.dll”，未改动。"
    ${Else}
        nsExec::Exec '"$INSTDIR\zelk-dict.exe" create --with structures --database "${DATA_FOLDER}\Zelk.dll"'
        Pop $0
        ${If} $0 != 0
            MessageBox MB_OK|MB_ICONEXCLAMATION "未能建立拆分所有结构的词典（zelk-dict 的退出码：$0）。程序第一次启动时会使用默认词典；以后可以关闭程序，运行 zelk-dict import structures 把这些字加进去。" /SD IDOK
        ${EndIf}
    ${EndIf}
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${AllStructures} "把上下、包围等结构的字也拆开（李 → 木子，国 → 囗玉，是 → 日疋）：为还没有词典的用户建立这样一份词典。已有的词典（%LOCALAPPDATA%\zelk\Zelk.dll）不会改动。"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
    InitPluginsDir
    File "/oname=${SETUP_HELPER}" "${HELPER}"
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/ALLSTRUCTURES" $1
    IfErrors +2
    SectionSetFlags ${AllStructures} ${SF_SELECTED}
FunctionEnd

Function StartProgram
    SetOutPath "$LOCALAPPDATA\zelk"
    Exec '"$INSTDIR\zelk.exe"'
FunctionEnd

; A program that runs keeps its file: the uninstaller asks for it to be
; closed first (a silent one fails, having changed nothing), so that it never
; removes half of the programs.
!macro RefuseWhileRunning NAME
    ${If} ${FileExists} "$INSTDIR\${NAME}"
        ${Do}
            ClearErrors
            FileOpen $0 "$INSTDIR\${NAME}" a
            ${IfNot} ${Errors}
                FileClose $0
                ${Break}
            ${EndIf}
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT}（${NAME}）正在运行。请先关闭它，再点“重试”。" /SD IDCANCEL IDRETRY +3
            SetErrorLevel 2
            Quit
        ${Loop}
    ${EndIf}
!macroend

Section "-un.Programs"
    !insertmacro RefuseWhileRunning "zelk.exe"
    !insertmacro RefuseWhileRunning "zelk-dict.exe"
    !insertmacro RefuseWhileRunning "zelk-split.exe"
    !insertmacro RefuseWhileRunning "zelk-clip.exe"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$SMPROGRAMS\${CLIP_SPLIT}.lnk"
    Delete "$SMPROGRAMS\${CLIP_JOIN}.lnk"
    ; Only the files whose bytes are still those installed: a Zelk.dll
    ; changed since (somebody's dictionary) stays, and so does any other.
    nsExec::ExecToStack '"${SETUP_HELPER}" remove "$INSTDIR"'
    Pop $0
    Pop $1
    ${If} $0 == 3
        DetailPrint "已保留（安装后被改动过）：$1"
        MessageBox MB_OK|MB_ICONINFORMATION "这些文件在安装后被改动过（可能是您的词典），已保留在“$INSTDIR”里：$\r$\n$1" /SD IDOK
    ${ElseIf} $0 != 0
        DetailPrint "“$INSTDIR”里没有安装记录（${MARKER}），程序文件未删除。"
    ${EndIf}
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

; The user's dictionary and sentence: kept unless chosen here (or
; /REMOVEDATA is given to a silent uninstallation).
Section /o "un.同时删除我的词典" UserData
    RMDir /r "${DATA_FOLDER}"
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${UserData} "删除 %LOCALAPPDATA%\zelk 文件夹：您的词典和上次的句子（Zelk.dll）。不勾选则保留，重新安装后照常使用。"
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

Function un.onInit
    InitPluginsDir
    File "/oname=${SETUP_HELPER}" "${HELPER}"
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/REMOVEDATA" $1
    IfErrors +2
    SectionSetFlags ${UserData} ${SF_SELECTED}
FunctionEnd
