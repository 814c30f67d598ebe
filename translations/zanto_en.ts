<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
  <context>
    <name>Assembler</name>
    <message>
      <source>ドライブエラー !!</source>
      <translation>Drive error !!</translation>
    </message>
    <message>
      <source>ファイル名</source>
      <translation>File name</translation>
    </message>
    <message>
      <source>機械語ファイル名</source>
      <translation>Machine code file</translation>
    </message>
    <message>
      <source>ログファイル名</source>
      <translation>Log file</translation>
    </message>
    <message>
      <source>アセンブル</source>
      <translation>Assemble</translation>
    </message>
    <message>
      <source>キャンセル</source>
      <translation>Cancel</translation>
    </message>
    <message>
      <source>ZANTO アセンブラ</source>
      <translation>ZANTO Assembler</translation>
    </message>
    <message>
      <source>ソースファイルが選ばれていません．ファイルの一覧からソースファイルを選んでください．</source>
      <translation>No source file is chosen. Choose a source file from the list of files.</translation>
    </message>
    <message>
      <source>ファイル名が3文字より短いため，機械語ファイル名とログファイル名を決められません．</source>
      <translation>The file name is shorter than 3 characters, so no machine code or log file name can be made from it.</translation>
    </message>
    <message>
      <source>出力ファイルがソースファイルと同じです．ソースファイルを上書きしないよう，アセンブルしません．</source>
      <translation>An output file is the source file itself. Nothing is assembled, so that the source file is not overwritten.</translation>
    </message>
    <message>
      <source>ソースファイルを開けません．
%1
%2</source>
      <translation>The source file cannot be opened.
%1
%2</translation>
    </message>
    <message>
      <source>ログファイルを書けません．
%1
%2</source>
      <translation>The log file cannot be written.
%1
%2</translation>
    </message>
    <message>
      <source>ログファイルを書けません．機械語ファイルも作られません．
%1
%2</source>
      <translation>The log file cannot be written. No machine code file is made either.
%1
%2</translation>
    </message>
    <message>
      <source>機械語ファイルを書けません．
%1
%2</source>
      <translation>The machine code file cannot be written.
%1
%2</translation>
    </message>
    <message>
      <source>ブランク行をスキップ</source>
      <translation>Blank line skipped</translation>
    </message>
    <message>
      <source>コメント行をスキップ</source>
      <translation>Comment line skipped</translation>
    </message>
    <message>
      <source>アドレス=</source>
      <translation>Address=</translation>
    </message>
    <message>
      <source>ラベル1=</source>
      <translation>Label1=</translation>
    </message>
    <message>
      <source>ラベル2=</source>
      <translation>Label2=</translation>
    </message>
    <message>
      <source>オペコード=</source>
      <translation>Opcode=</translation>
    </message>
    <message>
      <source>オペランド=</source>
      <translation>Operand=</translation>
    </message>
    <message>
      <source>機械語出力結果</source>
      <translation>Machine code output</translation>
    </message>
    <message>
      <source>行先頭ラベル，オペランドのラベル，オペコード，オペランドの分離とアドレス割付け</source>
      <translation>Splitting line labels, operand labels, opcodes and operands, and assigning addresses</translation>
    </message>
    <message>
      <source>エラーがあります．機械語ファイルは作られません．</source>
      <translation>There are errors. No machine code file is made.</translation>
    </message>
    <message>
      <source>アセンブルが完了しました．</source>
      <translation>Assembly complete.</translation>
    </message>
    <message>
      <source> 空のファイルです !!</source>
      <translation> The file is empty !!</translation>
    </message>
    <message>
      <source>アドレス%1（%2行目）</source>
      <translation>Address %1 (line %2)</translation>
    </message>
    <message>
      <source>%1に2つ目の「:」があります．ラベルは1行に1つだけです．</source>
      <translation>%1 has a second ":". A line holds one label at most.</translation>
    </message>
    <message>
      <source>アドレス%1に文法エラーがあります．</source>
      <translation>Syntax error at address %1.</translation>
    </message>
    <message>
      <source>%1のオペランド「%2」の値が 0～255 の範囲外です．</source>
      <translation>The operand "%2" of %1 is outside 0 to 255.</translation>
    </message>
    <message>
      <source>アドレス%1と一致するラベルがありません．</source>
      <translation>No label matches the one at address %1.</translation>
    </message>
    <message>
      <source>アドレス=%1  機械語=%2</source>
      <translation>Address=%1  Machine code=%2</translation>
    </message>
    <message>
      <source>%1行目：ソースファイルは%2行までです．アセンブルしません．</source>
      <translation>Line %1: a source file holds at most %2 lines. Nothing is assembled.</translation>
    </message>
    <message>
      <source>%1行目が長すぎます（%2バイトまで）．アセンブルしません．</source>
      <translation>Line %1 is too long (at most %2 bytes). Nothing is assembled.</translation>
    </message>
    <message>
      <source>%1行目に文字以外のデータがあります．ソースファイルではありません．</source>
      <translation>Line %1 holds data that is not text. This is not a source file.</translation>
    </message>
    <message>
      <source>エラーは%1件です．</source>
      <translation>%1 errors.</translation>
    </message>
    <message>
      <source>はじめの%1件：</source>
      <translation> The first %1:</translation>
    </message>
    <message>
      <source>残りの%1件はログファイルにあります．</source>
      <translation>The other %1 are in the log file.</translation>
    </message>
    <message>
      <source>警告：プログラムが%1語を超えています．アドレス1DHより後の%2語はシミュレータに読み込まれません．</source>
      <translation>Warning: the program is longer than %1 words. The %2 words after address 1DH are not loaded by the simulator.</translation>
    </message>
    <message>
      <source>機械語ファイルを書けませんでした．上の機械語は機械語ファイルにありません．</source>
      <translation>The machine code file could not be written. The machine code above is not in a machine code file.</translation>
    </message>
    <message>
      <source>コメントの中の「:」で行先頭ラベルが終わっています（ラベル「%1」）．コメントに「:」を書くときは別の行にしてください．</source>
      <translation>The ":" in the comment ends the label (label "%1"). Put a comment that holds ":" on a line of its own.</translation>
    </message>
    <message>
      <source>コメントもオペランドのラベル名の一部になります（「%1」）．ラベルの後のコメントは別の行に書いてください．</source>
      <translation>The comment becomes part of the label named by the operand ("%1"). Put a comment after a label on a line of its own.</translation>
    </message>
    <message>
      <source>警告：</source>
      <translation>Warning: </translation>
    </message>
  </context>
  <context>
    <name>Common</name>
    <message>
      <source>起動するプログラムが決まっていません</source>
      <translation>No program to start is set</translation>
    </message>
    <message>
      <source>原因のわからないエラーです</source>
      <translation>An error of unknown cause</translation>
    </message>
  </context>
  <context>
    <name>Devices</name>
    <message>
      <source>シミュレータ待ち</source>
      <translation>Waiting for the simulator</translation>
    </message>
    <message>
      <source>他のI/Oパーツも使用中</source>
      <translation>Another I/O part is in use too</translation>
    </message>
  </context>
  <context>
    <name>Editor</name>
    <message>
      <source>開く...</source>
      <translation>Open...</translation>
    </message>
    <message>
      <source>保存</source>
      <translation>Save</translation>
    </message>
    <message>
      <source>名前を付けて保存...</source>
      <translation>Save as...</translation>
    </message>
    <message>
      <source>アセンブルして読み込む</source>
      <translation>Assemble and load</translation>
    </message>
    <message>
      <source>ソースエディタ — %1</source>
      <translation>Source editor — %1</translation>
    </message>
    <message>
      <source>%1行目　エラー：%2</source>
      <translation>Line %1  error: %2</translation>
    </message>
    <message>
      <source>%1行目　警告：%2</source>
      <translation>Line %1  warning: %2</translation>
    </message>
    <message>
      <source>エラーも警告もありません</source>
      <translation>No errors, no warnings</translation>
    </message>
    <message>
      <source>エラー %1 件，警告 %2 件</source>
      <translation>Errors: %1, warnings: %2</translation>
    </message>
    <message>
      <source>%1 を開きました．</source>
      <translation>Opened %1.</translation>
    </message>
    <message>
      <source>新しいファイルです．</source>
      <translation>A new file.</translation>
    </message>
    <message>
      <source>%1 には保存されていない編集内容が残っています（前回，保存せずに終了しました）．
復元しますか？</source>
      <translation>%1 has changes that were never saved (the editor ended without a save last time).
Restore them?</translation>
    </message>
    <message>
      <source>復元する</source>
      <translation>Restore</translation>
    </message>
    <message>
      <source>破棄する</source>
      <translation>Discard</translation>
    </message>
    <message>
      <source>保存されていなかった編集内容を復元しました．</source>
      <translation>The changes that were not saved are restored.</translation>
    </message>
    <message>
      <source>ソースファイルを保存できません．
%1
%2
入力した内容はこのウィンドウにそのまま残っています．</source>
      <translation>The source file cannot be saved.
%1
%2
What you typed stays in this window as it is.</translation>
    </message>
    <message>
      <source>保存できませんでした．</source>
      <translation>Not saved.</translation>
    </message>
    <message>
      <source>%1 に保存しました．</source>
      <translation>Saved to %1.</translation>
    </message>
    <message>
      <source>名前を付けて保存</source>
      <translation>Save as</translation>
    </message>
    <message>
      <source>アセンブリソース (*.asm *.ASM)</source>
      <translation>Assembly sources (*.asm *.ASM)</translation>
    </message>
    <message>
      <source>ソースファイルを開く</source>
      <translation>Open a source file</translation>
    </message>
    <message>
      <source>%1 への変更は保存されていません．保存しますか？</source>
      <translation>The changes to %1 are not saved. Save them?</translation>
    </message>
    <message>
      <source>保存する</source>
      <translation>Save</translation>
    </message>
    <message>
      <source>保存しない</source>
      <translation>Don't save</translation>
    </message>
    <message>
      <source>キャンセル</source>
      <translation>Cancel</translation>
    </message>
    <message>
      <source>ファイル名が3文字より短いため，機械語ファイル名とログファイル名を決められません．</source>
      <translation>The file name is shorter than 3 characters, so no machine code or log file name can be made from it.</translation>
    </message>
    <message>
      <source>%1 を書き，%2 語を読み込みました．%3</source>
      <translation>Wrote %1 and loaded %2 words. %3</translation>
    </message>
    <message>
      <source>アセンブルできませんでした．</source>
      <translation>Not assembled.</translation>
    </message>
    <message>
      <source>%1 は通常のファイルではありません．</source>
      <translation>%1 is not a regular file.</translation>
    </message>
    <message>
      <source>%1 は %2 バイトあり，ソースファイルとしては大きすぎます（%3 バイトまで）．開きません．</source>
      <translation>%1 holds %2 bytes, too many for a source file (at most %3 bytes). It is not opened.</translation>
    </message>
    <message>
      <source>ファイルを開けません．
%1
%2</source>
      <translation>The file cannot be opened.
%1
%2</translation>
    </message>
    <message>
      <source>ファイルを読み込めません．
%1
%2</source>
      <translation>The file cannot be read.
%1
%2</translation>
    </message>
    <message>
      <source>%1 には文字以外のデータがあります．ソースファイルではありません．</source>
      <translation>%1 holds data that is not text. This is not a source file.</translation>
    </message>
    <message>
      <source>%1 には UTF-8 としても Shift-JIS としても読めない文字があります．開きません．</source>
      <translation>%1 holds characters that read neither as UTF-8 nor as Shift-JIS. It is not opened.</translation>
    </message>
  </context>
  <context>
    <name>Exercise</name>
    <message>
      <source>課題 — </source>
      <translation>Exercise — </translation>
    </message>
    <message>
      <source>合格</source>
      <translation>Pass</translation>
    </message>
    <message>
      <source>不合格</source>
      <translation>Fail</translation>
    </message>
    <message>
      <source>「採点」(F8) で，いまメモリにある語を採点します．</source>
      <translation>"Grade" (F8) grades the words now in memory.</translation>
    </message>
    <message>
      <source>課題ファイルを開けませんでした．</source>
      <translation>The exercise file could not be opened.</translation>
    </message>
    <message>
      <source>課題が開かれていません．
「課題を開く...」で課題ファイルを開いてください．</source>
      <translation>No exercise is open.
Open an exercise file with "Open exercise...".</translation>
    </message>
    <message>
      <source>課題を開く</source>
      <translation>Open exercise</translation>
    </message>
    <message>
      <source>ファイル名（.json）</source>
      <translation>File name (.json)</translation>
    </message>
    <message>
      <source>開く</source>
      <translation>Open</translation>
    </message>
    <message>
      <source>メモリの語が「採点」のあとで変わっています．
もう一度「採点」(F8) してから，テストを見てください．</source>
      <translation>The words in memory have changed since "Grade".
Grade again (F8), then watch the test.</translation>
    </message>
    <message>
      <source>「%1」を用意しました．F3 で 1 フェーズずつ，F2 で自動，F7 で 1 フェーズ戻ります．</source>
      <translation>"%1" is set up. F3 runs one phase, F2 runs automatically, F7 steps one phase back.</translation>
    </message>
    <message>
      <source>外部入出力は「許可する」です．%1 を起動してください．</source>
      <translation>External I/O is "Allow". Start %1.</translation>
    </message>
    <message>
      <source>得点</source>
      <translation>Score</translation>
    </message>
    <message>
      <source>テスト</source>
      <translation>Test</translation>
    </message>
    <message>
      <source>期待</source>
      <translation>Expected</translation>
    </message>
    <message>
      <source>結果</source>
      <translation>Found</translation>
    </message>
    <message>
      <source>この実行</source>
      <translation>This run</translation>
    </message>
    <message>
      <source>装置</source>
      <translation>Device</translation>
    </message>
    <message>
      <source>採点</source>
      <translation>Grade</translation>
    </message>
    <message>
      <source>中止</source>
      <translation>Stop</translation>
    </message>
    <message>
      <source>閉じる</source>
      <translation>Close</translation>
    </message>
    <message>
      <source>採点しています...</source>
      <translation>Grading...</translation>
    </message>
    <message>
      <source>テストをダブルクリックすると，その実行をステップ実行で見られます．</source>
      <translation>Double-click a test to watch its run step by step.</translation>
    </message>
    <message>
      <source>採点を中止しました．</source>
      <translation>Grading stopped.</translation>
    </message>
    <message>
      <source>IOparts に %1 がありません</source>
      <translation>%1 is not in IOparts</translation>
    </message>
    <message>
      <source>%1 を起動</source>
      <translation>Start %1</translation>
    </message>
    <message>
      <source>%1 と外部入出力「許可する」で見られます</source>
      <translation>Watch it with %1 and external I/O "Allow"</translation>
    </message>
    <message>
      <source>IOparts に %1 がないので見られません</source>
      <translation>Cannot be watched: %1 is not in IOparts</translation>
    </message>
    <message>
      <source>%1 フェーズ</source>
      <translation>%1 phases</translation>
    </message>
    <message>
      <source>実行中 (%1)</source>
      <translation>Running (%1)</translation>
    </message>
    <message>
      <source>終わりました (%1)．装置の様子は %2 で見てください</source>
      <translation>Finished (%1). See the device in %2</translation>
    </message>
    <message>
      <source>この実行は期待どおりです (%1)</source>
      <translation>This run is as expected (%1)</translation>
    </message>
    <message>
      <source>この実行は期待と違います: </source>
      <translation>This run differs from the expected: </translation>
    </message>
    <message>
      <source>リセットで見るのを終えました</source>
      <translation>Watching ended with a reset</translation>
    </message>
    <message>
      <source>メモリの語 (00H〜1DH) を採点しました: %1 点中 %2 点．</source>
      <translation>Graded the words in memory (00H to 1DH): %2 of %1 points.</translation>
    </message>
    <message>
      <source>パッドのキーは，プログラムが読むときに入力ポートに出ます．出力ポートがパッドの表示です．</source>
      <translation>The pad's keys reach the input port when the program reads it. The output port is the pad's display.</translation>
    </message>
    <message>
      <source>フェーズ %1 まで実行して止めました．次のフェーズ %2 (F3) が最初の違いです</source>
      <translation>Ran up to phase %1 and stopped. The next phase %2 (F3) is the first difference</translation>
    </message>
    <message>
      <source>なし</source>
      <translation>none</translation>
    </message>
    <message>
      <source>%1 番目の出力: 期待 %2, 結果 %3</source>
      <translation>output %1: expected %2, found %3</translation>
    </message>
    <message>
      <source>この実行をテストにする</source>
      <translation>Make this run a test</translation>
    </message>
    <message>
      <source> 点</source>
      <translation> pts</translation>
    </message>
    <message>
      <source>同一の提出 %1 組</source>
      <translation>Identical submissions: %1 groups</translation>
    </message>
    <message>
      <source>隠しテスト %1 件 (%2 点) は提出後に採点されます</source>
      <translation>%1 hidden tests (%2 points) are graded after submission</translation>
    </message>
    <message>
      <source>%1 番目の出力: 期待 %2, 結果 %3 (フェーズ %4)</source>
      <translation>Output %1: expected %2, found %3 (phase %4)</translation>
    </message>
    <message>
      <source>課題ファイルの保存</source>
      <translation>Save exercise file</translation>
    </message>
    <message>
      <source>課題ファイル (*.json)</source>
      <translation>Exercise files (*.json)</translation>
    </message>
    <message>
      <source>テストの名前を入れてください．</source>
      <translation>Type a name for the test.</translation>
    </message>
    <message>
      <source>外部入出力を使った実行はテストにできません．</source>
      <translation>A run with external I/O cannot become a test.</translation>
    </message>
    <message>
      <source>テストにできる実行がありません．リセットしてから実行し，FFH で止まるまで進めてください．</source>
      <translation>There is no run to make a test of. Reset, then run until the program stops at FFH.</translation>
    </message>
    <message>
      <source>テストを加えられません．
</source>
      <translation>The test cannot be added.
</translation>
    </message>
    <message>
      <source>課題ファイルは開いたあとで変わっています．
上書きしますか？</source>
      <translation>The exercise file has changed since it was opened.
Overwrite it?</translation>
    </message>
    <message>
      <source>「%1」を加えて %2 に保存しました．</source>
      <translation>Added "%1" and saved to %2.</translation>
    </message>
    <message>
      <source>テストの名前</source>
      <translation>Test name</translation>
    </message>
    <message>
      <source>%1 (%2 点)</source>
      <translation>%1 (%2 points)</translation>
    </message>
    <message>
      <source>まだ採点していません．</source>
      <translation>Not graded yet.</translation>
    </message>
    <message>
      <source>期待: %1</source>
      <translation>Expected: %1</translation>
    </message>
    <message>
      <source>結果: %1</source>
      <translation>Found: %1</translation>
    </message>
    <message>
      <source>パッドの表示　期待 %1　結果 %2</source>
      <translation>Pad display: expected %1, found %2</translation>
    </message>
    <message>
      <source>この実行: %1</source>
      <translation>This run: %1</translation>
    </message>
  </context>
  <context>
    <name>Files</name>
    <message>
      <source>そのようなファイルやディレクトリはありません</source>
      <translation>No such file or directory</translation>
    </message>
    <message>
      <source>許可がありません</source>
      <translation>Permission denied</translation>
    </message>
    <message>
      <source>操作は許可されていません</source>
      <translation>Operation not permitted</translation>
    </message>
    <message>
      <source>ディレクトリです</source>
      <translation>Is a directory</translation>
    </message>
    <message>
      <source>ディレクトリではありません</source>
      <translation>Not a directory</translation>
    </message>
    <message>
      <source>ファイルが存在します</source>
      <translation>File exists</translation>
    </message>
    <message>
      <source>デバイスに空き領域がありません</source>
      <translation>No space left on device</translation>
    </message>
    <message>
      <source>ディスク使用量制限を超過しました</source>
      <translation>Disk quota exceeded</translation>
    </message>
    <message>
      <source>読み込み専用のファイルシステムです</source>
      <translation>Read-only file system</translation>
    </message>
    <message>
      <source>ファイルが大きすぎます</source>
      <translation>File too large</translation>
    </message>
    <message>
      <source>入力/出力エラーです</source>
      <translation>Input/output error</translation>
    </message>
    <message>
      <source>ファイル名が長すぎます</source>
      <translation>File name too long</translation>
    </message>
    <message>
      <source>シンボリックリンクの階層が多すぎます</source>
      <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
      <source>開いているファイルが多すぎます</source>
      <translation>Too many open files</translation>
    </message>
    <message>
      <source>システム全体で開いているファイルが多すぎます</source>
      <translation>Too many open files in system</translation>
    </message>
    <message>
      <source>テキストファイルが使用中です</source>
      <translation>Text file busy</translation>
    </message>
    <message>
      <source>デバイスもしくはリソースが使用中です</source>
      <translation>Device or resource busy</translation>
    </message>
    <message>
      <source>そのようなデバイスやアドレスはありません</source>
      <translation>No such device or address</translation>
    </message>
    <message>
      <source>そのようなデバイスはありません</source>
      <translation>No such device</translation>
    </message>
    <message>
      <source>実行形式エラーです</source>
      <translation>Exec format error</translation>
    </message>
    <message>
      <source>メモリを確保できません</source>
      <translation>Cannot allocate memory</translation>
    </message>
    <message>
      <source>無効な引数です</source>
      <translation>Invalid argument</translation>
    </message>
    <message>
      <source>古いファイルハンドルです</source>
      <translation>Stale file handle</translation>
    </message>
    <message>
      <source>ディレクトリが空ではありません</source>
      <translation>Directory not empty</translation>
    </message>
    <message>
      <source>別のデバイスとの間でリンクできません</source>
      <translation>Invalid cross-device link</translation>
    </message>
    <message>
      <source>%1 はフォルダです．</source>
      <translation>%1 is a folder.</translation>
    </message>
    <message>
      <source>%1 は通常のファイルではありません．</source>
      <translation>%1 is not a regular file.</translation>
    </message>
    <message>
      <source>ファイルが大きすぎます（%1 バイト）．</source>
      <translation>The file is too large (%1 bytes).</translation>
    </message>
    <message>
      <source>ファイルが大きすぎます．</source>
      <translation>The file is too large.</translation>
    </message>
    <message>
      <source>ファイルの大きさの上限（%1 バイト）を越えるため，書き込めません．</source>
      <translation>Cannot be written: it would exceed the file size limit (%1 bytes).</translation>
    </message>
    <message>
      <source>ディスクの空きが足りないため，最後まで書き込めませんでした．</source>
      <translation>Could not be written to the end: the disk is full.</translation>
    </message>
    <message>
      <source>ディスクの使用量の割り当てを越えるため，最後まで書き込めませんでした．</source>
      <translation>Could not be written to the end: the disk quota is exceeded.</translation>
    </message>
    <message>
      <source>ファイルが大きすぎるため，書き込めません．</source>
      <translation>Cannot be written: the file is too large.</translation>
    </message>
    <message>
      <source>最後まで書き込めませんでした．</source>
      <translation>Could not be written to the end.</translation>
    </message>
  </context>
  <context>
    <name>Help</name>
    <message>
      <source>ACC + M(adr) → ACC（CARRY，Z が変わる）</source>
      <translation>ACC + M(adr) → ACC (sets CARRY, Z)</translation>
    </message>
    <message>
      <source>ACC − M(adr) → ACC（CARRY，Z が変わる）</source>
      <translation>ACC − M(adr) → ACC (sets CARRY, Z)</translation>
    </message>
    <message>
      <source>ACC NAND M(adr) → ACC（CARRY は0，Z が変わる）</source>
      <translation>ACC NAND M(adr) → ACC (CARRY becomes 0, sets Z)</translation>
    </message>
    <message>
      <source>ACC を adr が 1FH なら右へ，ほかは左へ1ビットシフト（CARRY，Z が変わる）</source>
      <translation>Shift ACC one bit right if adr is 1FH, else left (sets CARRY, Z)</translation>
    </message>
    <message>
      <source>M(adr) → ACC（1EH は入力ポート）</source>
      <translation>M(adr) → ACC (1EH is the input port)</translation>
    </message>
    <message>
      <source>ACC → M(adr)（1FH は出力ポート）</source>
      <translation>ACC → M(adr) (1FH is the output port)</translation>
    </message>
    <message>
      <source>CARRY が1なら adr へジャンプ</source>
      <translation>Jump to adr if CARRY is 1</translation>
    </message>
    <message>
      <source>Z が0なら adr へジャンプ</source>
      <translation>Jump to adr if Z is 0</translation>
    </message>
    <message>
      <source>FFH をフェッチすると停止する（強制停止）</source>
      <translation>Fetching FFH stops the machine (halt)</translation>
    </message>
  </context>
  <context>
    <name>Instructions</name>
    <message>
      <source>ACC ← ACC + M[a]．桁上がりで CARRY，結果が 0 で Z</source>
      <translation>ACC := ACC + M[a]; CARRY on a carry, Z when the result is 0</translation>
    </message>
    <message>
      <source>ACC ← ACC − M[a]．借りで CARRY，結果が 0 で Z</source>
      <translation>ACC := ACC - M[a]; CARRY on a borrow, Z when the result is 0</translation>
    </message>
    <message>
      <source>ACC ← NOT (ACC AND M[a])．CARRY は 0，結果が 0 で Z</source>
      <translation>ACC := NOT (ACC AND M[a]); CARRY cleared, Z when the result is 0</translation>
    </message>
    <message>
      <source>a = 1FH で ACC を右へ，ほかは左へ 1 ビットずらす．出たビットが CARRY</source>
      <translation>shifts ACC right when a is 1FH, else left; the bit shifted out goes to CARRY</translation>
    </message>
    <message>
      <source>ACC ← M[a]（a = 1EH は入力ポート）．フラグはそのまま</source>
      <translation>ACC := M[a] (1EH reads the input port); flags unchanged</translation>
    </message>
    <message>
      <source>M[a] ← ACC（a = 1FH は出力ポート）．フラグはそのまま</source>
      <translation>M[a] := ACC (1FH writes the output port); flags unchanged</translation>
    </message>
    <message>
      <source>CARRY が 1 なら a へ飛ぶ</source>
      <translation>jumps to a when CARRY is set</translation>
    </message>
    <message>
      <source>Z が 0 なら a へ飛ぶ</source>
      <translation>jumps to a when Z is clear</translation>
    </message>
    <message>
      <source>機械を止める（語 FFH）．オペランドなし</source>
      <translation>stops the machine (word FFH); no operand</translation>
    </message>
    <message>
      <source>オペランドの値そのものを 1 語のデータとして置く</source>
      <translation>puts the operand's value itself into the word, as data</translation>
    </message>
  </context>
  <context>
    <name>Lamp</name>
    <message>
      <source>点灯</source>
      <translation>lit</translation>
    </message>
    <message>
      <source>消灯</source>
      <translation>off</translation>
    </message>
  </context>
  <context>
    <name>Link</name>
    <message>
      <source>このリンクのプログラムは読み込めません．</source>
      <translation>The program of this link cannot be read. </translation>
    </message>
    <message>
      <source>プログラム（p=）がありません．</source>
      <translation>There is no program (p=).</translation>
    </message>
    <message>
      <source>プログラム（p=）は16進数%1桁ですが，%2桁あります．</source>
      <translation>The program (p=) has %1 hexadecimal digits, but there are %2.</translation>
    </message>
    <message>
      <source>プログラム（p=）の%1桁目が16進数の数字ではありません．</source>
      <translation>Digit %1 of the program (p=) is not a hexadecimal digit.</translation>
    </message>
    <message>
      <source>コメント（c=）の%の後に16進数2桁がありません．</source>
      <translation>A % in the comment (c=) is not followed by two hexadecimal digits.</translation>
    </message>
    <message>
      <source>コメント（c=）がUTF-8の文字になっていません．</source>
      <translation>The comment (c=) is not UTF-8 text.</translation>
    </message>
    <message>
      <source>コメント（c=）が長すぎます．</source>
      <translation>The comment (c=) is too long.</translation>
    </message>
    <message>
      <source>クロックスピード（clock=）は fastest，0.5，2，10 のどれかです．</source>
      <translation>The clock speed (clock=) is one of fastest, 0.5, 2 and 10.</translation>
    </message>
    <message>
      <source>プログラム（p=）</source>
      <translation>The program (p=)</translation>
    </message>
    <message>
      <source>コメント（c=）</source>
      <translation>The comment (c=)</translation>
    </message>
    <message>
      <source>ソース（s=）</source>
      <translation>The source (s=)</translation>
    </message>
    <message>
      <source>クロックスピード（clock=）</source>
      <translation>The clock speed (clock=)</translation>
    </message>
    <message>
      <source>%1が2回あります．どちらを読むか決められません．</source>
      <translation>%1 appears twice; which one to read cannot be decided.</translation>
    </message>
    <message>
      <source>ソース（s=）の%の後に16進数2桁がありません．</source>
      <translation>A % in the source (s=) is not followed by two hexadecimal digits.</translation>
    </message>
    <message>
      <source>ソース（s=）がUTF-8の文字になっていません．</source>
      <translation>The source (s=) is not UTF-8 text.</translation>
    </message>
    <message>
      <source>ソース（s=）の%1</source>
      <translation>In the source (s=): %1</translation>
    </message>
  </context>
  <context>
    <name>Pad</name>
    <message>
      <source>I/O パッド</source>
      <translation>I/O pad</translation>
    </message>
    <message>
      <source>LED入力(16進数)</source>
      <translation>LED input (hex)</translation>
    </message>
    <message>
      <source>キー出力(16進数)</source>
      <translation>Key output (hex)</translation>
    </message>
    <message>
      <source>閉じる</source>
      <translation>Close</translation>
    </message>
    <message>
      <source>クリップボードの文字列</source>
      <translation>Clipboard text</translation>
    </message>
    <message>
      <source>外部入出力停止</source>
      <translation>Ext. I/O stop</translation>
    </message>
  </context>
  <context>
    <name>Plant</name>
    <message>
      <source>油温コントロール</source>
      <translation>Oil temperature control</translation>
    </message>
    <message>
      <source>温度センサ</source>
      <translation>Sensor</translation>
    </message>
    <message>
      <source>油</source>
      <translation>Oil</translation>
    </message>
    <message>
      <source>ヒータ</source>
      <translation>Heater</translation>
    </message>
    <message>
      <source>油の温度</source>
      <translation>Oil temperature</translation>
    </message>
    <message>
      <source>度</source>
      <translation>°C</translation>
    </message>
    <message>
      <source>ヒータ電力</source>
      <translation>Heater power</translation>
    </message>
    <message>
      <source>Ｗ</source>
      <translation>W</translation>
    </message>
    <message>
      <source>上げる</source>
      <translation>Raise</translation>
    </message>
    <message>
      <source>下げる</source>
      <translation>Lower</translation>
    </message>
    <message>
      <source>周囲温度</source>
      <translation>Ambient</translation>
    </message>
    <message>
      <source>外部入出力</source>
      <translation>External I/O</translation>
    </message>
    <message>
      <source>使用する</source>
      <translation>Use</translation>
    </message>
    <message>
      <source>使用しない</source>
      <translation>Do not use</translation>
    </message>
    <message>
      <source>センサ出力(16進数)</source>
      <translation>Sensor output (hex)</translation>
    </message>
    <message>
      <source>ヒータ入力(16進数)</source>
      <translation>Heater input (hex)</translation>
    </message>
    <message>
      <source>閉じる</source>
      <translation>Close</translation>
    </message>
    <message>
      <source>油温</source>
      <translation>Oil</translation>
    </message>
    <message>
      <source>時間経過</source>
      <translation>Time</translation>
    </message>
    <message>
      <source>グラフクリア</source>
      <translation>Clear graph</translation>
    </message>
  </context>
  <context>
    <name>Simulator</name>
    <message>
      <source>空のファイルです．読み込みません．</source>
      <translation>The file is empty. Nothing is loaded.</translation>
    </message>
    <message>
      <source>アドレスバス</source>
      <translation>Address bus</translation>
    </message>
    <message>
      <source>アドレスデコーダ</source>
      <translation>A
D
R

D
E
C</translation>
    </message>
    <message>
      <source>I/O ポート</source>
      <translation>I/O port</translation>
    </message>
    <message>
      <source>メインメモリ</source>
      <translation>Main memory</translation>
    </message>
    <message>
      <source>データバス</source>
      <translation>D
A
T
A

B
U
S</translation>
    </message>
    <message>
      <source>プログラムカウンタ</source>
      <translation>Program counter</translation>
    </message>
    <message>
      <source>命令レジスタ</source>
      <translation>Instruction reg.</translation>
    </message>
    <message>
      <source>アキュームレータ</source>
      <translation>Accumulator</translation>
    </message>
    <message>
      <source>算術論理演算装置（ALU）</source>
      <translation>Arithmetic logic unit (ALU)</translation>
    </message>
    <message>
      <source>フラグレジスタ</source>
      <translation>Flag register</translation>
    </message>
    <message>
      <source>キャリー</source>
      <translation>Carry</translation>
    </message>
    <message>
      <source>ゼロ</source>
      <translation>Zero</translation>
    </message>
    <message>
      <source>コントローラへ</source>
      <translation>To controller</translation>
    </message>
    <message>
      <source>入力ポート</source>
      <translation>Input port</translation>
    </message>
    <message>
      <source>出力ポート</source>
      <translation>Output port</translation>
    </message>
    <message>
      <source>コントロ｜ラ</source>
      <translation>C
O
N
T
R
O
L
L
E
R</translation>
    </message>
    <message>
      <source>命令判別</source>
      <translation>Decode</translation>
    </message>
    <message>
      <source>強制停止</source>
      <translation>Halt</translation>
    </message>
    <message>
      <source>フェッチ/実行</source>
      <translation>Fetch/Exec</translation>
    </message>
    <message>
      <source>クロック</source>
      <translation>Clock</translation>
    </message>
    <message>
      <source>PCの値がメモリ領域を越えました．</source>
      <translation>The value of PC is beyond the memory.</translation>
    </message>
    <message>
      <source>ステップ実行</source>
      <translation>Step</translation>
    </message>
    <message>
      <source>自動</source>
      <translation>Auto</translation>
    </message>
    <message>
      <source>リセット</source>
      <translation>Reset</translation>
    </message>
    <message>
      <source>実行 (&amp;R)  </source>
      <translation>Run (&amp;R)  </translation>
    </message>
    <message>
      <source>1 フェーズ戻る</source>
      <translation>One phase back</translation>
    </message>
    <message>
      <source>ブレークポイント全解除</source>
      <translation>Clear all breakpoints</translation>
    </message>
    <message>
      <source>クロックスピード</source>
      <translation>Clock speed</translation>
    </message>
    <message>
      <source>最速</source>
      <translation>Fastest</translation>
    </message>
    <message>
      <source>0.5 秒</source>
      <translation>0.5 s</translation>
    </message>
    <message>
      <source>2 秒</source>
      <translation>2 s</translation>
    </message>
    <message>
      <source>10 秒</source>
      <translation>10 s</translation>
    </message>
    <message>
      <source>%1 の後に課題ファイル (.json) の名前がありません．</source>
      <translation>No exercise file (.json) is named after %1.</translation>
    </message>
    <message>
      <source>キャンセル</source>
      <translation>Cancel</translation>
    </message>
    <message>
      <source>フラグ</source>
      <translation>Flags</translation>
    </message>
    <message>
      <source>停止</source>
      <translation>Stop</translation>
    </message>
    <message>
      <source>FFH を越える値は入力ポートに入りません．入力ポートは前の値のままです．</source>
      <translation>A value above FFH does not fit the input port. The input port keeps its value.</translation>
    </message>
    <message>
      <source>I/O パーツ呼出</source>
      <translation>Start I/O part</translation>
    </message>
    <message>
      <source>ファイル名（.EXE）</source>
      <translation>File name (.EXE)</translation>
    </message>
    <message>
      <source>呼出</source>
      <translation>Start</translation>
    </message>
    <message>
      <source>I/O パーツのフォルダ %1 を開けません．
(%2)
現在のフォルダを表示します．</source>
      <translation>The folder of I/O parts %1 cannot be opened.
(%2)
The current folder is shown.</translation>
    </message>
    <message>
      <source>ファイルを読み込めません．
%1
%2</source>
      <translation>The file cannot be read.
%1
%2</translation>
    </message>
    <message>
      <source>ファイルを保存できません．
%1
%2</source>
      <translation>The file cannot be saved.
%1
%2</translation>
    </message>
    <message>
      <source>%1「%2」を起動できませんでした．
(%3)</source>
      <translation>The %1 "%2" could not be started.
(%3)</translation>
    </message>
    <message>
      <source>プログラム</source>
      <translation>program</translation>
    </message>
    <message>
      <source>テキストエディタが見つかりません．
環境変数 ZANTO_EDITOR にエディタのプログラムを指定してください．</source>
      <translation>No text editor was found.
Name an editor program in the environment variable ZANTO_EDITOR.</translation>
    </message>
    <message>
      <source>テキストエディタ</source>
      <translation>text editor</translation>
    </message>
    <message>
      <source>I/O パーツ</source>
      <translation>I/O part</translation>
    </message>
    <message>
      <source>ファイル名が入力されていません．</source>
      <translation>No file name is entered.</translation>
    </message>
    <message>
      <source>機械語の読込・保存</source>
      <translation>Load/save machine code</translation>
    </message>
    <message>
      <source>ドライブエラー !!</source>
      <translation>Drive error !!</translation>
    </message>
    <message>
      <source>ファイル名（.HEX）</source>
      <translation>File name (.HEX)</translation>
    </message>
    <message>
      <source>読込</source>
      <translation>Load</translation>
    </message>
    <message>
      <source>保存</source>
      <translation>Save</translation>
    </message>
    <message>
      <source>ファイル (&amp;F)  </source>
      <translation>File (&amp;F)  </translation>
    </message>
    <message>
      <source>新規　機械語入力</source>
      <translation>New machine code</translation>
    </message>
    <message>
      <source>新規 機械語入力 </source>
      <translation>New machine code </translation>
    </message>
    <message>
      <source>終了</source>
      <translation>Quit</translation>
    </message>
    <message>
      <source>アセンブラ (&amp;A)  </source>
      <translation>Assembler (&amp;A)  </translation>
    </message>
    <message>
      <source>アセンブル</source>
      <translation>Assemble</translation>
    </message>
    <message>
      <source>新規入力</source>
      <translation>New source</translation>
    </message>
    <message>
      <source>編集</source>
      <translation>Edit</translation>
    </message>
    <message>
      <source>パーツ (&amp;P)  </source>
      <translation>Parts (&amp;P)  </translation>
    </message>
    <message>
      <source>算術論理演算装置(ALU)</source>
      <translation>Arithmetic logic unit (ALU)</translation>
    </message>
    <message>
      <source>算術論理演算ユニット(ALU)</source>
      <translation>Arithmetic logic unit (ALU)</translation>
    </message>
    <message>
      <source>レジスタ</source>
      <translation>Register</translation>
    </message>
    <message>
      <source>プログラムカウンタ，命令レジスタ</source>
      <translation>Program counter, instruction register</translation>
    </message>
    <message>
      <source>コントローラ</source>
      <translation>Controller</translation>
    </message>
    <message>
      <source>オプション (&amp;O)  </source>
      <translation>Option (&amp;O)  </translation>
    </message>
    <message>
      <source>サイズ変更</source>
      <translation>Change size</translation>
    </message>
    <message>
      <source>外部入出力</source>
      <translation>External I/O</translation>
    </message>
    <message>
      <source>許可する</source>
      <translation>Allow</translation>
    </message>
    <message>
      <source>許可しない</source>
      <translation>Do not allow</translation>
    </message>
    <message>
      <source>課題</source>
      <translation>Exercise</translation>
    </message>
    <message>
      <source>課題を開く...</source>
      <translation>Open exercise...</translation>
    </message>
    <message>
      <source>採点</source>
      <translation>Grade</translation>
    </message>
    <message>
      <source>メモリマップ</source>
      <translation>Memory map</translation>
    </message>
    <message>
      <source>アドレス：データ</source>
      <translation>Address: data</translation>
    </message>
    <message>
      <source>コメント</source>
      <translation>Comment</translation>
    </message>
    <message>
      <source>ファイル</source>
      <translation>File</translation>
    </message>
    <message>
      <source>閉じる</source>
      <translation>Close</translation>
    </message>
    <message>
      <source>ブレークポイント</source>
      <translation>Breakpoint</translation>
    </message>
    <message>
      <source>アセンブラの編集</source>
      <translation>Edit assembly source</translation>
    </message>
    <message>
      <source>ファイル名 （.ASM）</source>
      <translation>File name (.ASM)</translation>
    </message>
    <message>
      <source>%1 行目に文字以外のデータがあります．機械語ファイルではありません．</source>
      <translation>Line %1 holds data that is not text. This is not a machine code file.</translation>
    </message>
    <message>
      <source>%1 行目が長すぎます．機械語ファイルではありません．</source>
      <translation>Line %1 is too long. This is not a machine code file.</translation>
    </message>
    <message>
      <source>%1 行目の値が FF を越えています．読み込みません．</source>
      <translation>The value on line %1 is above FF. Nothing is loaded.</translation>
    </message>
    <message>
      <source>アドレス %1H のブレークポイントで停止しました．</source>
      <translation>Stopped at the breakpoint at address %1H.</translation>
    </message>
    <message>
      <source>ソースエディタ</source>
      <translation>Source editor</translation>
    </message>
    <message>
      <source>エディタで開く</source>
      <translation>Open in editor</translation>
    </message>
    <message>
      <source>メインメモリ アドレス</source>
      <translation>Main memory address</translation>
    </message>
    <message>
      <source>メインメモリ データ</source>
      <translation>Main memory data</translation>
    </message>
    <message>
      <source>命令レジスタ オペコード</source>
      <translation>Instruction register opcode</translation>
    </message>
    <message>
      <source>命令レジスタ アドレス</source>
      <translation>Instruction register address</translation>
    </message>
    <message>
      <source>命令</source>
      <translation>Instruction</translation>
    </message>
    <message>
      <source>実行の記録</source>
      <translation>Execution trace</translation>
    </message>
    <message>
      <source>フェッチ</source>
      <translation>Fetch</translation>
    </message>
    <message>
      <source>実行</source>
      <translation>Execute</translation>
    </message>
    <message>
      <source>命令判別 %1</source>
      <translation>Decoded %1</translation>
    </message>
    <message>
      <source>%1 ビット%2</source>
      <translation>%1 bit %2</translation>
    </message>
    <message>
      <source>入力スイッチ ビット%1</source>
      <translation>Input switch bit %1</translation>
    </message>
    <message>
      <source>フェーズ %1
命令 %2</source>
      <translation>Phase %1
Instr. %2</translation>
    </message>
    <message>
      <source>フェーズ %1　命令 %2</source>
      <translation>Phase %1  Instr. %2</translation>
    </message>
  </context>
  <context>
    <name>Trace</name>
    <message>
      <source>[フェッチサイクル]</source>
      <translation>[Fetch cycle]</translation>
    </message>
    <message>
      <source>命令判別 </source>
      <translation>Decode </translation>
    </message>
    <message>
      <source>[ADD命令実行]</source>
      <translation>[ADD execute]</translation>
    </message>
    <message>
      <source>[SUB命令実行]</source>
      <translation>[SUB execute]</translation>
    </message>
    <message>
      <source>[NAND命令実行]</source>
      <translation>[NAND execute]</translation>
    </message>
    <message>
      <source>[SHIFT命令実行]</source>
      <translation>[SHIFT execute]</translation>
    </message>
    <message>
      <source>[LD命令実行]</source>
      <translation>[LD execute]</translation>
    </message>
    <message>
      <source>[ST命令実行]</source>
      <translation>[ST execute]</translation>
    </message>
    <message>
      <source>[JPC命令実行]</source>
      <translation>[JPC execute]</translation>
    </message>
    <message>
      <source>[JPNZ命令実行]</source>
      <translation>[JPNZ execute]</translation>
    </message>
    <message>
      <source>  何もしない</source>
      <translation>  nothing</translation>
    </message>
    <message>
      <source>[強制停止]</source>
      <translation>[Halt]</translation>
    </message>
  </context>
  <context>
    <name>Trainer</name>
    <message>
      <source>算術論理演算ユニット</source>
      <translation>Arithmetic logic unit</translation>
    </message>
    <message>
      <source>アキュームレータ</source>
      <translation>Accumulator</translation>
    </message>
    <message>
      <source>8ビット　データ</source>
      <translation>8-bit data</translation>
    </message>
    <message>
      <source>メインメモリより</source>
      <translation>From memory</translation>
    </message>
    <message>
      <source>命令レジスタ</source>
      <translation>Instruction register</translation>
    </message>
    <message>
      <source>上位３ビット</source>
      <translation>High 3 bits</translation>
    </message>
    <message>
      <source>下位５ビット(全て)</source>
      <translation>Low 5 bits (all)</translation>
    </message>
    <message>
      <source>全部０または１</source>
      <translation>All 0 or all 1</translation>
    </message>
    <message>
      <source>DECODE
000  ADD 
001  SUB
010  NAND
011  SHIFT
1XX  その他</source>
      <translation>DECODE
000  ADD 
001  SUB
010  NAND
011  SHIFT
1XX  other</translation>
    </message>
    <message>
      <source>算術論理演算装置(ALU)</source>
      <translation>Arithmetic logic unit (ALU)</translation>
    </message>
    <message>
      <source>フラグレジスタ</source>
      <translation>Flag register</translation>
    </message>
    <message>
      <source>キャリー</source>
      <translation>Carry</translation>
    </message>
    <message>
      <source>ゼロ</source>
      <translation>Zero</translation>
    </message>
    <message>
      <source>クロック</source>
      <translation>Clock</translation>
    </message>
    <message>
      <source>クロック入力</source>
      <translation>Clock input</translation>
    </message>
    <message>
      <source>リセット</source>
      <translation>Reset</translation>
    </message>
    <message>
      <source>閉じる</source>
      <translation>Close</translation>
    </message>
    <message>
      <source>算術論理演算ユニット(ALU)</source>
      <translation>Arithmetic logic unit (ALU)</translation>
    </message>
    <message>
      <source>オペコード</source>
      <translation>Opcode</translation>
    </message>
    <message>
      <source>オペランド</source>
      <translation>Operand</translation>
    </message>
    <message>
      <source>フラグ</source>
      <translation>Flags</translation>
    </message>
    <message>
      <source>ALUへ</source>
      <translation>To ALU</translation>
    </message>
    <message>
      <source>ステータス（状態）レジスタ</source>
      <translation>Status (state) register</translation>
    </message>
    <message>
      <source>デコーダ</source>
      <translation>Decoder</translation>
    </message>
    <message>
      <source>制御論理回路</source>
      <translation>Control logic</translation>
    </message>
    <message>
      <source>強制停止</source>
      <translation>Halt</translation>
    </message>
    <message>
      <source>命令レジスタが全ビットHの時クロックを無効にする</source>
      <translation>Stops the clock when every bit of the IR is H</translation>
    </message>
    <message>
      <source>マイクロコード ROM</source>
      <translation>Microcode ROM</translation>
    </message>
    <message>
      <source>何もしない</source>
      <translation>Nothing</translation>
    </message>
    <message>
      <source>次の状態</source>
      <translation>Next state</translation>
    </message>
    <message>
      <source>コントローラ</source>
      <translation>Controller</translation>
    </message>
    <message>
      <source>プログラムカウンタ　命令レジスタ</source>
      <translation>Program counter, instruction register</translation>
    </message>
    <message>
      <source>データ
バスより</source>
      <translation>From the
data bus</translation>
    </message>
    <message>
      <source>コントローラへ</source>
      <translation>To controller</translation>
    </message>
    <message>
      <source>プログラムカウンタ</source>
      <translation>Program counter</translation>
    </message>
    <message>
      <source>コントローラより</source>
      <translation>From controller</translation>
    </message>
    <message>
      <source>カウントアップ</source>
      <translation>Count up</translation>
    </message>
    <message>
      <source>ジャンプ命令実行</source>
      <translation>Jump</translation>
    </message>
    <message>
      <source>プログラムカウンタ，命令レジスタ</source>
      <translation>Program counter, instruction register</translation>
    </message>
    <message>
      <source>メインメモリ</source>
      <translation>Main memory</translation>
    </message>
    <message>
      <source>アドレスバス</source>
      <translation>Address bus</translation>
    </message>
    <message>
      <source>アドレスデコーダ</source>
      <translation>Address decoder</translation>
    </message>
    <message>
      <source>・・・・・・・・</source>
      <translation>........</translation>
    </message>
    <message>
      <source>データバス</source>
      <translation>Data bus</translation>
    </message>
    <message>
      <source>書込</source>
      <translation>Write</translation>
    </message>
    <message>
      <source>読出</source>
      <translation>Read</translation>
    </message>
    <message>
      <source>I/O ポート</source>
      <translation>I/O port</translation>
    </message>
    <message>
      <source>アドレスデコーダより</source>
      <translation>From the address decoder</translation>
    </message>
    <message>
      <source>入力ポート</source>
      <translation>Input port</translation>
    </message>
    <message>
      <source>出力ポート</source>
      <translation>Output port</translation>
    </message>
    <message>
      <source>値が FF を越えています．データバスは8ビット（00～FF）なので，出力ポートに取り込めません．</source>
      <translation>The value is above FF. The data bus holds 8 bits (00 to FF), so the output port cannot take it.</translation>
    </message>
    <message>
      <source>アドレス</source>
      <translation>Address</translation>
    </message>
    <message>
      <source>レジスタ</source>
      <translation>Register</translation>
    </message>
    <message>
      <source>スイッチ</source>
      <translation>Switches</translation>
    </message>
    <message>
      <source>ON: 接続</source>
      <translation>ON: connect</translation>
    </message>
    <message>
      <source>OFF: 開放</source>
      <translation>OFF: open</translation>
    </message>
    <message>
      <source>トライステートバッファ</source>
      <translation>Tri-state buffer</translation>
    </message>
    <message>
      <source>ON: 読出</source>
      <translation>ON: read</translation>
    </message>
    <message>
      <source>OFF: 書込</source>
      <translation>OFF: write</translation>
    </message>
    <message>
      <source>スイッチを開放します</source>
      <translation>The switches are opened</translation>
    </message>
    <message>
      <source>レジスタを読込状態にします</source>
      <translation>The register is set to read</translation>
    </message>
    <message>
      <source>入力スイッチ</source>
      <translation>Input switch</translation>
    </message>
    <message>
      <source>LED　ON: 接続　OFF: 開放</source>
      <translation>LED ON: connect OFF: open</translation>
    </message>
    <message>
      <source>トライステートバッファ　ON: 読出　OFF: 書込</source>
      <translation>Tri-state buffer ON: read OFF: write</translation>
    </message>
    <message>
      <source>%1 ビット%2</source>
      <translation>%1 bit %2</translation>
    </message>
  </context>
  <context>
    <name>Page</name>
    <message>
      <source>ファイル (F)</source>
      <translation>File (F)</translation>
    </message>
    <message>
      <source>新規 機械語入力</source>
      <translation>New machine code</translation>
    </message>
    <message>
      <source>機械語の読込・保存</source>
      <translation>Load/save machine code</translation>
    </message>
    <message>
      <source>ファイルを開く…</source>
      <translation>Open file…</translation>
    </message>
    <message>
      <source>実行 (R)</source>
      <translation>Run (R)</translation>
    </message>
    <message>
      <source>ステップ実行</source>
      <translation>Step</translation>
    </message>
    <message>
      <source>自動</source>
      <translation>Auto</translation>
    </message>
    <message>
      <source>フェッチ/実行</source>
      <translation>Fetch/Exec</translation>
    </message>
    <message>
      <source>リセット</source>
      <translation>Reset</translation>
    </message>
    <message>
      <source>1 フェーズ戻る</source>
      <translation>One phase back</translation>
    </message>
    <message>
      <source>ブレークポイント全解除</source>
      <translation>Clear all breakpoints</translation>
    </message>
    <message>
      <source>アセンブラ (A)</source>
      <translation>Assembler (A)</translation>
    </message>
    <message>
      <source>アセンブル</source>
      <translation>Assemble</translation>
    </message>
    <message>
      <source>パーツ (P)</source>
      <translation>Parts (P)</translation>
    </message>
    <message>
      <source>算術論理演算ユニット(ALU)</source>
      <translation>Arithmetic logic unit (ALU)</translation>
    </message>
    <message>
      <source>レジスタ</source>
      <translation>Register</translation>
    </message>
    <message>
      <source>プログラムカウンタ，命令レジスタ</source>
      <translation>Program counter, instruction register</translation>
    </message>
    <message>
      <source>メインメモリ</source>
      <translation>Main memory</translation>
    </message>
    <message>
      <source>コントローラ</source>
      <translation>Controller</translation>
    </message>
    <message>
      <source>I/O ポート</source>
      <translation>I/O port</translation>
    </message>
    <message>
      <source>I/O パッド</source>
      <translation>I/O pad</translation>
    </message>
    <message>
      <source>油温コントロール</source>
      <translation>Oil temperature control</translation>
    </message>
    <message>
      <source>オプション (O)</source>
      <translation>Option (O)</translation>
    </message>
    <message>
      <source>クロックスピード</source>
      <translation>Clock speed</translation>
    </message>
    <message>
      <source>最速</source>
      <translation>Fastest</translation>
    </message>
    <message>
      <source>0.5 秒</source>
      <translation>0.5 s</translation>
    </message>
    <message>
      <source>2 秒</source>
      <translation>2 s</translation>
    </message>
    <message>
      <source>10 秒</source>
      <translation>10 s</translation>
    </message>
    <message>
      <source>外部入出力</source>
      <translation>External I/O</translation>
    </message>
    <message>
      <source>許可する</source>
      <translation>Allow</translation>
    </message>
    <message>
      <source>許可しない</source>
      <translation>Do not allow</translation>
    </message>
    <message>
      <source>サイズ変更</source>
      <translation>Change size</translation>
    </message>
    <message>
      <source>例題</source>
      <translation>Examples</translation>
    </message>
    <message>
      <source>課題</source>
      <translation>Exercise</translation>
    </message>
    <message>
      <source>課題を開く...</source>
      <translation>Open exercise...</translation>
    </message>
    <message>
      <source>採点</source>
      <translation>Grade</translation>
    </message>
    <message>
      <source>ヘルプ</source>
      <translation>Help</translation>
    </message>
    <message>
      <source>命令とキー</source>
      <translation>Instructions and keys</translation>
    </message>
    <message>
      <source>リンクをコピー</source>
      <translation>Copy link</translation>
    </message>
    <message>
      <source>リンク</source>
      <translation>Link</translation>
    </message>
    <message>
      <source>キー</source>
      <translation>Key</translation>
    </message>
    <message>
      <source>メモリマップ</source>
      <translation>Memory map</translation>
    </message>
    <message>
      <source>読込はファイルを選ぶか，ページにドロップしてください．</source>
      <translation>To load, choose a file or drop it on the page.</translation>
    </message>
    <message>
      <source>ファイル名（.HEX）</source>
      <translation>File name (.HEX)</translation>
    </message>
    <message>
      <source>読込</source>
      <translation>Load</translation>
    </message>
    <message>
      <source>保存</source>
      <translation>Save</translation>
    </message>
    <message>
      <source>キャンセル</source>
      <translation>Cancel</translation>
    </message>
    <message>
      <source>ソースエディタ</source>
      <translation>Source editor</translation>
    </message>
    <message>
      <source>ソースエディタ — untitled.asm</source>
      <translation>Source editor — untitled.asm</translation>
    </message>
    <message>
      <source>アセンブルして読み込む</source>
      <translation>Assemble and load</translation>
    </message>
    <message>
      <source>機械語を保存</source>
      <translation>Save machine code</translation>
    </message>
    <message>
      <source>ソースを保存</source>
      <translation>Save source</translation>
    </message>
    <message>
      <source>閉じる</source>
      <translation>Close</translation>
    </message>
    <message>
      <source>ソース</source>
      <translation>Source</translation>
    </message>
    <message>
      <source>アドレスと機械語</source>
      <translation>Addresses and machine code</translation>
    </message>
    <message>
      <source>エラーと警告</source>
      <translation>Errors and warnings</translation>
    </message>
    <message>
      <source>得点</source>
      <translation>Score</translation>
    </message>
    <message>
      <source>テスト</source>
      <translation>Test</translation>
    </message>
    <message>
      <source>期待</source>
      <translation>Expected</translation>
    </message>
    <message>
      <source>結果</source>
      <translation>Found</translation>
    </message>
    <message>
      <source>この実行</source>
      <translation>This run</translation>
    </message>
    <message>
      <source>テストの詳細</source>
      <translation>Test detail</translation>
    </message>
    <message>
      <source>採点の進み具合</source>
      <translation>Grading progress</translation>
    </message>
    <message>
      <source>中止</source>
      <translation>Stop</translation>
    </message>
    <message>
      <source>機械語</source>
      <translation>Machine code</translation>
    </message>
    <message>
      <source>命令</source>
      <translation>Instruction</translation>
    </message>
    <message>
      <source>動作</source>
      <translation>Effect</translation>
    </message>
    <message>
      <source>メニュー</source>
      <translation>Menu</translation>
    </message>
    <message>
      <source>ここにファイルをドロップ</source>
      <translation>Drop the file here</translation>
    </message>
    <message>
      <source>%1 消灯</source>
      <translation>%1 off</translation>
    </message>
    <message>
      <source>%1 点灯</source>
      <translation>%1 lit</translation>
    </message>
    <message>
      <source>アドレス：データ</source>
      <translation>Address: data</translation>
    </message>
    <message>
      <source>コメント</source>
      <translation>Comment</translation>
    </message>
    <message>
      <source>アドレス %1</source>
      <translation>Address %1</translation>
    </message>
    <message>
      <source>入力ポート</source>
      <translation>Input port</translation>
    </message>
    <message>
      <source>出力ポート</source>
      <translation>Output port</translation>
    </message>
    <message>
      <source>ブレーク
ポイント設定</source>
      <translation>Set breakpoints</translation>
    </message>
    <message>
      <source>ファイル</source>
      <translation>File</translation>
    </message>
    <message>
      <source>ファイルを読み込めません．
%1
ファイルが大きすぎます（%2 バイト）．</source>
      <translation>The file cannot be read.
%1
The file is too large (%2 bytes).</translation>
    </message>
    <message>
      <source>ファイルを読み込めません．
%1
%2</source>
      <translation>The file cannot be read.
%1
%2</translation>
    </message>
    <message>
      <source>ZANTO アセンブラ</source>
      <translation>ZANTO Assembler</translation>
    </message>
    <message>
      <source>ファイル名が入力されていません．</source>
      <translation>No file name is entered.</translation>
    </message>
    <message>
      <source>ソースが長すぎるため，リンクにはプログラムとコメントだけを入れました．</source>
      <translation>The source is too long, so the link holds only the program and the comment.</translation>
    </message>
    <message>
      <source>LED入力(16進数)</source>
      <translation>LED input (hex)</translation>
    </message>
    <message>
      <source>キー出力(16進数)</source>
      <translation>Key output (hex)</translation>
    </message>
    <message>
      <source>クリップボードの文字列</source>
      <translation>Clipboard text</translation>
    </message>
    <message>
      <source>外部入出力停止</source>
      <translation>Ext. I/O stop</translation>
    </message>
    <message>
      <source>温度センサ</source>
      <translation>Sensor</translation>
    </message>
    <message>
      <source>油</source>
      <translation>Oil</translation>
    </message>
    <message>
      <source>ヒータ</source>
      <translation>Heater</translation>
    </message>
    <message>
      <source>油の温度</source>
      <translation>Oil temperature</translation>
    </message>
    <message>
      <source>度</source>
      <translation>°C</translation>
    </message>
    <message>
      <source>ヒータ電力</source>
      <translation>Heater power</translation>
    </message>
    <message>
      <source>Ｗ</source>
      <translation>W</translation>
    </message>
    <message>
      <source>上げる</source>
      <translation>Raise</translation>
    </message>
    <message>
      <source>下げる</source>
      <translation>Lower</translation>
    </message>
    <message>
      <source>周囲温度</source>
      <translation>Ambient</translation>
    </message>
    <message>
      <source>使用する</source>
      <translation>Use</translation>
    </message>
    <message>
      <source>使用しない</source>
      <translation>Do not use</translation>
    </message>
    <message>
      <source>センサ出力(16進数)</source>
      <translation>Sensor output (hex)</translation>
    </message>
    <message>
      <source>ヒータ入力(16進数)</source>
      <translation>Heater input (hex)</translation>
    </message>
    <message>
      <source>油温</source>
      <translation>Oil</translation>
    </message>
    <message>
      <source>時間経過</source>
      <translation>Time</translation>
    </message>
    <message>
      <source>グラフクリア</source>
      <translation>Clear graph</translation>
    </message>
    <message>
      <source>採点できません：%1</source>
      <translation>Cannot grade: %1</translation>
    </message>
    <message>
      <source>採点しています...</source>
      <translation>Grading...</translation>
    </message>
    <message>
      <source>採点を中止しました．</source>
      <translation>Grading stopped.</translation>
    </message>
    <message>
      <source>リンクのプログラムを開きました．ブラウザに保存されていた作業は，このプログラムに置き換えられました．</source>
      <translation>The link's program was opened. The work kept in the browser was replaced by this program.</translation>
    </message>
    <message>
      <source>ZANTO を起動できません：%1</source>
      <translation>ZANTO cannot start: %1</translation>
    </message>
    <message>
      <source>%1行目　エラー：%2</source>
      <translation>Line %1  error: %2</translation>
    </message>
    <message>
      <source>%1行目　警告：%2</source>
      <translation>Line %1  warning: %2</translation>
    </message>
    <message>
      <source>エラーも警告もありません</source>
      <translation>No errors, no warnings</translation>
    </message>
    <message>
      <source>エラー %1 件，警告 %2 件</source>
      <translation>Errors: %1, warnings: %2</translation>
    </message>
    <message>
      <source>%1　%2 語を読み込みました．%3</source>
      <translation>%1  Loaded %2 words. %3</translation>
    </message>
    <message>
      <source>ソースエディタ — %1</source>
      <translation>Source editor — %1</translation>
    </message>
    <message>
      <source>このウィンドウではブラウザに作業を保存できません．ページを閉じると，入力したプログラムは失われます．</source>
      <translation>The browser cannot keep your work in this window. When the page is closed, the program you typed is lost.</translation>
    </message>
    <message>
      <source>温度 %1〜%2 ℃，%3 秒</source>
      <translation>Temperature %1 to %2 °C, %3 s</translation>
    </message>
  </context>
</TS>
