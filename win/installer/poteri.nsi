; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer: the programs into Program Files, the Start menu's
; shortcuts, the program's folder on the PATH for "poteri dc ...", and an
; uninstaller that takes all of it away again, its entry in "Apps" included.
; scripts/package-windows.sh makes it from the cross build:
;   makensis -DVERSION=1.0.0.0 -DSTAGE=folder -DFILES=list.nsh -DUNFILES=list.nsh
;            -DOUTFILE=setup.exe poteri.nsi
; where the folder holds what is installed, and the lists name its files
; (made from it, so that the uninstaller removes exactly what was installed).
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include WinMessages.nsh
!include WordFunc.nsh
!include x64.nsh

!define PRODUCT "Poteri"
!define TITLE "Расчёт потерь напряжения"
!define PUBLISHER "The Poteri developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define ENVIRONMENT_KEY "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"
!define WINDOW_SHORTCUT "$SMPROGRAMS\${TITLE}.lnk"
!define CONSOLE_SHORTCUT "$SMPROGRAMS\${TITLE} — командная строка.lnk"

Name "${PRODUCT} — ${TITLE}"
Caption "${PRODUCT} ${VERSION} — установка"
UninstallCaption "${PRODUCT} ${VERSION} — удаление"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "FileDescription" "${PRODUCT} — установка программы «${TITLE}»"
VIAddVersionKey /LANG=1049 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© 2026 ${PUBLISHER}; GNU GPL 3 or later"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"

!define MUI_ICON "${STAGE}\poteri.ico"
!define MUI_UNICON "${STAGE}\poteri.ico"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\poteri.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\about.html"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Открыть страницу «О программе»"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "Программа работает только в 64-разрядной Windows." /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

; The system's PATH is changed only when it is read whole: a longer one than
; the installer's strings hold would be written back cut short.
!macro ChangePath OPERATION
  ClearErrors
  ReadRegStr $0 HKLM "${ENVIRONMENT_KEY}" "Path"
  StrLen $1 $0
  ${If} ${Errors}
  ${OrIf} $1 >= 1000
    DetailPrint "PATH не изменён: он длиннее, чем установщик может прочесть целиком"
  ${Else}
    ${WordAdd} "$0" ";" "${OPERATION}$INSTDIR" $2
    ${If} $2 != $0
      WriteRegExpandStr HKLM "${ENVIRONMENT_KEY}" "Path" $2
      SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
    ${EndIf}
  ${EndIf}
!macroend

Section
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "${WINDOW_SHORTCUT}" "$INSTDIR\poteri.exe" "" "$INSTDIR\poteri.exe" 0 \
      SW_SHOWNORMAL "" "Потери напряжения в кабельной линии и подбор сечения кабеля"
  ; A console in the user's own folder, with the program's help shown.
  CreateShortcut "${CONSOLE_SHORTCUT}" "$SYSDIR\cmd.exe" '/k "$INSTDIR\poteri.com" --help' \
      "$INSTDIR\poteri.ico" 0 SW_SHOWNORMAL "" "poteri dc, poteri ac, poteri select в командной строке"

  !insertmacro ChangePath "+"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} — ${TITLE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\poteri.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  !insertmacro ChangePath "-"
  Delete "${WINDOW_SHORTCUT}"
  Delete "${CONSOLE_SHORTCUT}"
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
