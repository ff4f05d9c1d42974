<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Kelvra_win</source>
        <translation>Kelvra_win のバージョン情報</translation>
    </message>
    <message>
        <source>Kelvra Measurement Program</source>
        <translation>Kelvra 計測プログラム</translation>
    </message>
    <message>
        <source>Kelvra engineering team</source>
        <translation>Kelvra 開発チーム</translation>
    </message>
</context>
<context>
    <name>Analysis</name>
    <message>
        <source>CH</source>
        <translation>CH</translation>
    </message>
    <message>
        <source>From [s]</source>
        <translation>開始 [s]</translation>
    </message>
    <message>
        <source>To [s]</source>
        <translation>終了 [s]</translation>
    </message>
    <message>
        <source>Signal</source>
        <translation>信号</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>SD</source>
        <translation>標準偏差</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>Min at [s]</source>
        <translation>最小時刻 [s]</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>Max at [s]</source>
        <translation>最大時刻 [s]</translation>
    </message>
    <message>
        <source>First</source>
        <translation>最初</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>最後</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>変化</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>項目</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>値</translation>
    </message>
    <message>
        <source>Why no value</source>
        <translation>値がない理由</translation>
    </message>
    <message>
        <source>Baseline [%]</source>
        <translation>ベースライン [%]</translation>
    </message>
    <message>
        <source>Desaturation slope [%/s]</source>
        <translation>脱酸素化の傾き [%/s]</translation>
    </message>
    <message>
        <source>End of occlusion [%]</source>
        <translation>阻血終了時 [%]</translation>
    </message>
    <message>
        <source>Peak [%]</source>
        <translation>ピーク [%]</translation>
    </message>
    <message>
        <source>Peak at [s]</source>
        <translation>ピーク時刻 [s]</translation>
    </message>
    <message>
        <source>Half-recovery time [s]</source>
        <translation>半回復時間 [s]</translation>
    </message>
    <message>
        <source>Time constant tau [s]</source>
        <translation>時定数 tau [s]</translation>
    </message>
    <message>
        <source>Recovery level A [%]</source>
        <translation>回復レベル A [%]</translation>
    </message>
    <message>
        <source>Fit r2</source>
        <translation>当てはめ r2</translation>
    </message>
</context>
<context>
    <name>AnalysisPanel</name>
    <message>
        <source>Between events</source>
        <translation>イベント間</translation>
    </message>
    <message>
        <source>Between the cursors</source>
        <translation>カーソル間</translation>
    </message>
    <message>
        <source>All signals</source>
        <translation>全信号</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Copy the table as tab-separated text</source>
        <translation>表をタブ区切りテキストとしてコピー</translation>
    </message>
    <message>
        <source>Intervals:</source>
        <translation>区間:</translation>
    </message>
    <message>
        <source>Signal:</source>
        <translation>信号:</translation>
    </message>
    <message>
        <source>Occlusion</source>
        <translation>阻血</translation>
    </message>
    <message>
        <source>The event or cursor where the cuff was inflated</source>
        <translation>カフを加圧したイベントまたはカーソル</translation>
    </message>
    <message>
        <source>The event or cursor where the cuff was released</source>
        <translation>カフを解放したイベントまたはカーソル</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>チャンネル:</translation>
    </message>
    <message>
        <source>Cuff inflated:</source>
        <translation>カフ加圧:</translation>
    </message>
    <message>
        <source>Released:</source>
        <translation>解放:</translation>
    </message>
    <message>
        <source>Event %1</source>
        <translation>イベント %1</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>カーソル</translation>
    </message>
    <message>
        <source>Second cursor</source>
        <translation>第2カーソル</translation>
    </message>
    <message>
        <source>Choose where the cuff was inflated and, after it, where it was released.</source>
        <translation>カフを加圧した位置と、その後に解放した位置を選択してください。</translation>
    </message>
</context>
<context>
    <name>ConnectionDialog</name>
    <message>
        <source>Connection Settings</source>
        <translation>接続設定</translation>
    </message>
    <message>
        <source>Connect to:</source>
        <translation>接続先:</translation>
    </message>
    <message>
        <source>Select target device</source>
        <translation>接続するデバイスを選択します</translation>
    </message>
    <message>
        <source>Sampling Rate:</source>
        <translation>サンプリング周期:</translation>
    </message>
    <message>
        <source>Select measurement interval</source>
        <translation>計測の間隔を選択します</translation>
    </message>
    <message>
        <source>Fat Thick:(1)</source>
        <translation>脂肪厚:(1)</translation>
    </message>
    <message>
        <source>Input fat thick of CH1</source>
        <translation>CH1 の脂肪厚を入力します</translation>
    </message>
    <message>
        <source>Input fat thick of CH2</source>
        <translation>CH2 の脂肪厚を入力します</translation>
    </message>
    <message>
        <source>Acc. Range:</source>
        <translation>加速度レンジ:</translation>
    </message>
    <message>
        <source>Select range of accelerometer</source>
        <translation>加速度センサーのレンジを選択します</translation>
    </message>
    <message>
        <source>Gyro. Range:</source>
        <translation>ジャイロレンジ:</translation>
    </message>
    <message>
        <source>Select range of gyroscope</source>
        <translation>ジャイロスコープのレンジを選択します</translation>
    </message>
    <message>
        <source>Auto  Off:</source>
        <translation>自動オフ:</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>無効</translation>
    </message>
    <message>
        <source>10 min</source>
        <translation>10分</translation>
    </message>
    <message>
        <source>30 min</source>
        <translation>30分</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1時間</translation>
    </message>
    <message>
        <source>Select auto power off time</source>
        <translation>自動で電源を切るまでの時間を選択します</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Set measurement condition  to selected device</source>
        <translation>選択したデバイスに計測条件を設定します</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>アップロード</translation>
    </message>
    <message>
        <source>Upload data from selected device</source>
        <translation>選択したデバイスからデータをアップロードします</translation>
    </message>
    <message>
        <source>Storage Mode</source>
        <translation>ストレージモード</translation>
    </message>
    <message>
        <source>Check Sensors</source>
        <translation>センサーチェック</translation>
    </message>
    <message>
        <source>Select check mode</source>
        <translation>チェックモードを選択します</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Start real time mode measurement</source>
        <translation>リアルタイムモードの計測を開始します</translation>
    </message>
    <message>
        <source>Real time Mode</source>
        <translation>リアルタイムモード</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Close this dialog box</source>
        <translation>このダイアログを閉じます</translation>
    </message>
    <message>
        <source>%1 selected.(max. 2)</source>
        <translation>%1 台選択 (最大 2 台)</translation>
    </message>
    <message>
        <source>Set up %1 and %2.</source>
        <translation>%1 と %2 を設定しました。</translation>
    </message>
    <message>
        <source>Set up %1.</source>
        <translation>%1 を設定しました。</translation>
    </message>
    <message>
        <source>Unable to connect %1. code=%2</source>
        <translation>%1 に接続できません。code=%2</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>Data format error.</source>
        <translation>データ形式エラーです。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid %2 (line %3).</source>
        <translation>&apos;%1&apos; は有効な%2ではありません (%3 行目)。</translation>
    </message>
    <message>
        <source>integer value</source>
        <translation>整数値</translation>
    </message>
    <message>
        <source>floating point value</source>
        <translation>浮動小数点数</translation>
    </message>
    <message>
        <source>date and time</source>
        <translation>日時</translation>
    </message>
    <message>
        <source>The file holds more than %1 samples; only the first %1 were read.</source>
        <translation>ファイルには %1 を超えるサンプルがあります。最初の %1 サンプルだけを読み込みました。</translation>
    </message>
    <message>
        <source>Unable to open %1: %2</source>
        <translation>%1 を開けません: %2</translation>
    </message>
    <message>
        <source>Do you want to overwrite the existing file?</source>
        <translation>既存のファイルを上書きしますか？</translation>
    </message>
    <message>
        <source>Unable to write the file completely: %1</source>
        <translation>ファイルを最後まで書き込めませんでした: %1</translation>
    </message>
    <message>
        <source>Unable to create file.</source>
        <translation>ファイルを作成できません。</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 に書き込めません</translation>
    </message>
    <message>
        <source> %1 is not a regular file.</source>
        <translation> %1 は通常のファイルではありません。</translation>
    </message>
    <message>
        <source>The file was written but does not read back as the data: %1</source>
        <translation>ファイルは書き込まれましたが、読み戻した内容がデータと一致しません: %1</translation>
    </message>
    <message>
        <source>The SNIRF export could not be loaded: %1</source>
        <translation>SNIRF エクスポートを読み込めませんでした: %1</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>The file is not a recording journal.</source>
        <translation>このファイルは記録ジャーナルではありません。</translation>
    </message>
    <message>
        <source>The journal was written by a newer version of the program.</source>
        <translation>このジャーナルは新しいバージョンのプログラムで書かれています。</translation>
    </message>
    <message>
        <source>The journal holds no records.</source>
        <translation>このジャーナルには記録がありません。</translation>
    </message>
    <message>
        <source>%1 records recovered</source>
        <translation>%1 件の記録を復元しました</translation>
    </message>
    <message>
        <source>, the damaged tail was dropped</source>
        <translation>、破損した末尾は破棄しました</translation>
    </message>
</context>
<context>
    <name>JournalRecovery</name>
    <message>
        <source>2 channels</source>
        <translation>2 チャンネル</translation>
    </message>
    <message>
        <source>1 channel</source>
        <translation>1 チャンネル</translation>
    </message>
    <message>
        <source>An unsaved recording from %1 (%2 samples, %3) was found. Recover it?</source>
        <translation>%1 からの保存されていない記録 (%2 サンプル、%3) が見つかりました。復元しますか?</translation>
    </message>
    <message>
        <source>Its journal is damaged after these %1 samples; the rest cannot be recovered.</source>
        <translation>ジャーナルはこの %1 サンプルの後が破損しています。残りは復元できません。</translation>
    </message>
    <message>
        <source>Delete the unsaved recording? No keeps it in the data folder for later.</source>
        <translation>保存されていない記録を削除しますか? 「いいえ」でデータフォルダーに残します。</translation>
    </message>
</context>
<context>
    <name>Kelvra</name>
    <message>
        <source>No printer is available.</source>
        <translation>使用できるプリンターがありません。</translation>
    </message>
    <message>
        <source>Unable to print on %1.</source>
        <translation>%1 に印刷できません。</translation>
    </message>
    <message>
        <source>Kelvra_win_en.pdf</source>
        <extracomment>The file name of the manual in the interface&apos;s language.</extracomment>
        <translation>Kelvra_win_ja.pdf</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Measurement</source>
        <translation>計測</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Connect to the device</source>
        <translation>デバイスに接続します</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>イベント</translation>
    </message>
    <message>
        <source>Input event</source>
        <translation>イベントを入力します</translation>
    </message>
    <message>
        <source>Moving avg.</source>
        <translation>移動平均</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>3 points</source>
        <translation>3点</translation>
    </message>
    <message>
        <source>5 points</source>
        <translation>5点</translation>
    </message>
    <message>
        <source>7 points</source>
        <translation>7点</translation>
    </message>
    <message>
        <source>9 points</source>
        <translation>9点</translation>
    </message>
    <message>
        <source>11 points</source>
        <translation>11点</translation>
    </message>
    <message>
        <source>Select averaging points</source>
        <translation>平均する点数を選択します</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>スケール</translation>
    </message>
    <message>
        <source>Select vertical axis scaling for Hb</source>
        <translation>Hb の縦軸のスケールを選択します</translation>
    </message>
    <message>
        <source>Disp. Data</source>
        <translation>表示データ</translation>
    </message>
    <message>
        <source>Select a display item</source>
        <translation>表示する項目を選択します</translation>
    </message>
    <message>
        <source>Disp. Sensor</source>
        <translation>表示センサー</translation>
    </message>
    <message>
        <source>Accelerometer</source>
        <translation>加速度センサー</translation>
    </message>
    <message>
        <source>Gyroscope</source>
        <translation>ジャイロスコープ</translation>
    </message>
    <message>
        <source>Select display sensor data</source>
        <translation>表示するセンサーのデータを選択します</translation>
    </message>
    <message>
        <source>CH Select</source>
        <translation>CH選択</translation>
    </message>
    <message>
        <source>Select highlight channel</source>
        <translation>強調表示するチャンネルを選択します</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>モニタリング</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>非表示</translation>
    </message>
    <message>
        <source>Unhide</source>
        <translation>再表示</translation>
    </message>
    <message>
        <source>File(&amp;F)</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>Open(&amp;O)</source>
        <translation>開く(&amp;O)</translation>
    </message>
    <message>
        <source>Save(&amp;S)</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Export SNIRF…(&amp;E)</source>
        <translation>SNIRF書き出し…(&amp;E)</translation>
    </message>
    <message>
        <source>Export Report (PDF)...</source>
        <translation>レポート書き出し (PDF)...</translation>
    </message>
    <message>
        <source>Print Setup(&amp;U)</source>
        <translation>印刷設定(&amp;U)</translation>
    </message>
    <message>
        <source>Print(&amp;P)</source>
        <translation>印刷(&amp;P)</translation>
    </message>
    <message>
        <source>Exit(&amp;X)</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>Help(&amp;H)</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>About(&amp;A)</source>
        <translation>バージョン情報(&amp;A)</translation>
    </message>
    <message>
        <source>No program to open PDF files was found. The manual is at %1.</source>
        <translation>PDFファイルを開くプログラムが見つかりません。マニュアルは %1 にあります。</translation>
    </message>
    <message>
        <source>Help file not found.</source>
        <translation>ヘルプファイルが見つかりません。</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>解析</translation>
    </message>
    <message>
        <source> Created.</source>
        <translation> を作成しました。</translation>
    </message>
    <message>
        <source>%1 is not a measurement file (.csv).</source>
        <translation>%1 は計測ファイル (.csv) ではありません。</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Lost communication with device.</source>
        <translation>デバイスとの通信が途絶えました。</translation>
    </message>
    <message>
        <source>Lost receive packet.</source>
        <translation>受信パケットが欠落しました。</translation>
    </message>
    <message>
        <source>Battery needs to be replaced.</source>
        <translation>電池を交換してください。</translation>
    </message>
    <message>
        <source>Unable to record anymore.</source>
        <translation>これ以上記録できません。</translation>
    </message>
    <message>
        <source>Measurement error NG4.</source>
        <translation>計測エラー NG4。</translation>
    </message>
    <message>
        <source>Measurement error NG3.</source>
        <translation>計測エラー NG3。</translation>
    </message>
    <message>
        <source>Measurement error NG2.</source>
        <translation>計測エラー NG2。</translation>
    </message>
    <message>
        <source>Measurement error NG1.</source>
        <translation>計測エラー NG1。</translation>
    </message>
    <message>
        <source>Sensor error.</source>
        <translation>センサーエラー。</translation>
    </message>
</context>
<context>
    <name>MonitoringGrid</name>
    <message>
        <source>DevID</source>
        <translation>デバイスID</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Batt[V]</source>
        <translation>電池[V]</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>記録数</translation>
    </message>
    <message>
        <source>RUN</source>
        <translation>計測中</translation>
    </message>
    <message>
        <source>WAIT</source>
        <translation>待機</translation>
    </message>
    <message>
        <source>NONE</source>
        <translation>なし</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source> - simulated sensors</source>
        <translation> - シミュレーションのセンサー</translation>
    </message>
</context>
<context>
    <name>QtBlePlatform</name>
    <message>
        <source>No Bluetooth adapter was found.</source>
        <translation>Bluetooth アダプターが見つかりません。</translation>
    </message>
    <message>
        <source>Bluetooth is switched off.</source>
        <translation>Bluetooth がオフになっています。</translation>
    </message>
    <message>
        <source>Bluetooth support could not be loaded: %1</source>
        <translation>Bluetooth 機能を読み込めませんでした: %1</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Kelvra record report</source>
        <translation>Kelvra 記録レポート</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>ファイル: %1</translation>
    </message>
    <message>
        <source>not saved</source>
        <translation>未保存</translation>
    </message>
    <message>
        <source>CH%1  S/N %2   start %3   end %4   thickness %5 mm</source>
        <translation>CH%1  S/N %2   開始 %3   終了 %4   脂肪厚 %5 mm</translation>
    </message>
    <message>
        <source>Rate %1 ms (%2 samples/s)   accelerometer range %3 G   gyroscope range %4 deg/s   %5 rows</source>
        <translation>間隔 %1 ms (%2 サンプル/s)   加速度レンジ %3 G   ジャイロレンジ %4 deg/s   %5 行</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>イベント</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Time [s]</source>
        <translation>時刻 [s]</translation>
    </message>
    <message>
        <source>Elapsed</source>
        <translation>経過時間</translation>
    </message>
    <message>
        <source>Marked by</source>
        <translation>入力元</translation>
    </message>
    <message>
        <source>operator</source>
        <translation>操作者</translation>
    </message>
    <message>
        <source>sensor CH1</source>
        <translation>センサー CH1</translation>
    </message>
    <message>
        <source>sensor CH2</source>
        <translation>センサー CH2</translation>
    </message>
    <message>
        <source>Unable to create file.</source>
        <translation>ファイルを作成できません。</translation>
    </message>
    <message>
        <source>Events: none</source>
        <translation>イベント: なし</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>イベント</translation>
    </message>
    <message>
        <source>Statistics of the event intervals (StO2 in %, haemoglobin in mM, times in s from the first row)</source>
        <translation>イベント間の統計 (StO2 は %、ヘモグロビンは mM、時刻は最初の行からの秒)</translation>
    </message>
    <message>
        <source>Unable to write the file completely.</source>
        <translation>ファイルを最後まで書き込めません。</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source> Created.</source>
        <translation> を作成しました。</translation>
    </message>
    <message>
        <source>End</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Disconnect from the device.</source>
        <translation>デバイスから切断します。</translation>
    </message>
    <message>
        <source>Connect to the device.</source>
        <translation>デバイスに接続します。</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>接続中...</translation>
    </message>
    <message>
        <source>Do you want to discard unsaved data?</source>
        <translation>保存していないデータを破棄しますか？</translation>
    </message>
    <message>
        <source>Disconnect from the device to terminate the program.</source>
        <translation>プログラムを終了するには、デバイスから切断してください。</translation>
    </message>
    <message>
        <source>Do you want to exit without saving the data?</source>
        <translation>データを保存せずに終了しますか？</translation>
    </message>
    <message>
        <source>Please remember to turn off the device.</source>
        <translation>デバイスの電源を切るのを忘れないでください。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Uploading storage data...</source>
        <translation>ストレージデータをアップロードしています...</translation>
    </message>
    <message>
        <source>Storage data upload completed.</source>
        <translation>ストレージデータのアップロードが完了しました。</translation>
    </message>
    <message>
        <source>No data recorded.</source>
        <translation>記録されたデータはありません。</translation>
    </message>
    <message>
        <source>Canceled due to communication error.</source>
        <translation>通信エラーのため中止しました。</translation>
    </message>
    <message>
        <source>%1/%2  %3% Aborted.</source>
        <translation>%1/%2  %3% で中止しました。</translation>
    </message>
    <message>
        <source>%1/%2  100% Received.</source>
        <translation>%1/%2  100% 受信しました。</translation>
    </message>
    <message>
        <source>%1/%2  %3% Received.</source>
        <translation>%1/%2  %3% 受信しました。</translation>
    </message>
    <message>
        <source>Storage data upload aborted.</source>
        <translation>ストレージデータのアップロードを中止しました。</translation>
    </message>
    <message>
        <source>CH%1 %2  %3 samples  lost %4 (%5%)</source>
        <translation>CH%1 %2  %3 サンプル  欠損 %4 (%5%)</translation>
    </message>
    <message>
        <source>The recording is not protected against a crash: its journal cannot be written (%1). The measurement goes on.</source>
        <translation>記録はクラッシュから保護されていません: ジャーナルを書き込めません (%1)。計測は続行します。</translation>
    </message>
</context>
</TS>
