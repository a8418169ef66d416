; The installer of 澄墨 for Windows: a per-user installation (no
; administrator), a Start-menu entry that starts the window in the user's
; own folder, and an uninstaller that keeps the user's dictionary unless
; asked. makensis -INPUTCHARSET UTF8 -DSTAGE=<folder> -DOUTFILE=<setup.exe>
;   -DVERSION=<x.y.z> installer.nsi
Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define PRODUCT "澄墨拆字"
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
; somebody's dictionary, never written over nor removed.
!define MARKER "zelk-installed.txt"
!define DATA_FOLDER "$LOCALAPPDATA\zelk"

; The files this installer puts in the programs' folder besides Zelk.dll;
; the uninstaller removes these and nothing else there.
!macro DeleteInstalledFiles
    Delete "$INSTDIR\zelk.exe"
    Delete "$INSTDIR\zelk-dict.exe"
    Delete "$INSTDIR\zelk-split.exe"
    Delete "$INSTDIR\join-model.bin"
    Delete "$INSTDIR\top-bottom.tsv"
    Delete "$INSTDIR\structures.tsv"
    Delete "$INSTDIR\alternatives.tsv"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\NOTICE.txt"
    Delete "$INSTDIR\uninstall.exe"
!macroend

; Ends the installer with a message (said in a silent run too, on no screen)
; and a failing status.
!macro Refuse TEXT
    MessageBox MB_OK|MB_ICONSTOP "${TEXT}" /SD IDOK
    SetErrorLevel 2
    Quit
!macroend

; $0: whether $INSTDIR may take the programs ("ok"): never the user's data
; folder ("data"), never a folder with a Zelk.dll that this installer did
; not put there ("dictionary").
Function CheckInstallFolder
    StrCpy $0 "ok"
    ; (A folder that does not exist yet has no full path: it is taken as named.)
    GetFullPathName $1 "$INSTDIR"
    StrCmp $1 "" 0 +2
        StrCpy $1 "$INSTDIR"
    GetFullPathName $2 "${DATA_FOLDER}"
    StrCmp $2 "" 0 +2
        StrCpy $2 "${DATA_FOLDER}"
    ${If} $1 == $2
        StrCpy $0 "data"
    ${ElseIf} ${FileExists} "$INSTDIR\Zelk.dll"
    ${AndIfNot} ${FileExists} "$INSTDIR\${MARKER}"
        StrCpy $0 "dictionary"
    ${EndIf}
FunctionEnd

Function .onVerifyInstDir
    Call CheckInstallFolder
    ${If} $0 != "ok"
        Abort
    ${EndIf}
FunctionEnd

Section "Install"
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
    ${If} ${Errors}
        !insertmacro DeleteInstalledFiles
        Delete "$INSTDIR\Zelk.dll"
        Delete "$INSTDIR\${MARKER}"
        RMDir "$INSTDIR"
        !insertmacro Refuse "安装失败：无法把文件写入“$INSTDIR”（磁盘已满，或文件正被使用）。"
    ${EndIf}
    ; The shortcut's working folder is the user's data folder, where the
    ; program copies Zelk.dll at its first start.
    CreateDirectory "${DATA_FOLDER}"
    SetOutPath "${DATA_FOLDER}"
    CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\zelk.exe" "" "$INSTDIR\zelk.exe" 0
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
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    ; A Zelk.dll goes only when it is the installer's own copy.
    ${If} ${FileExists} "$INSTDIR\${MARKER}"
        Delete "$INSTDIR\Zelk.dll"
        Delete "$INSTDIR\${MARKER}"
    ${EndIf}
    !insertmacro DeleteInstalledFiles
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
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/REMOVEDATA" $1
    IfErrors +2
    SectionSetFlags ${UserData} ${SF_SELECTED}
FunctionEnd
