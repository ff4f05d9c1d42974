<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Kelvra_win</source>
        <translation>バージョン情報</translation>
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
    <message>
        <source>Note</source>
        <translation>注記</translation>
    </message>
    <message>
        <source>Desaturation area [%·s]</source>
        <translation>脱酸素化面積 [%·s]</translation>
    </message>
    <message>
        <source>Upslope [%/s]</source>
        <translation>立ち上がりの傾き [%/s]</translation>
    </message>
    <message>
        <source>Hyperaemia [%]</source>
        <translation>充血 [%]</translation>
    </message>
    <message>
        <source>Time to peak [s]</source>
        <translation>ピークまでの時間 [s]</translation>
    </message>
    <message>
        <source>t95 [s]</source>
        <translation>t95 [s]</translation>
    </message>
    <message>
        <source>Hyperaemia area [%·s]</source>
        <translation>充血面積 [%·s]</translation>
    </message>
    <message>
        <source>Samples left out</source>
        <translation>除いたサンプル数</translation>
    </message>
    <message>
        <source>TOHb baseline [mM]</source>
        <translation>TOHb ベースライン [mM]</translation>
    </message>
    <message>
        <source>TOHb end of occlusion [mM]</source>
        <translation>TOHb 阻血終了時 [mM]</translation>
    </message>
    <message>
        <source>TOHb area below baseline [mM·s]</source>
        <translation>TOHb ベースライン下の面積 [mM·s]</translation>
    </message>
    <message>
        <source>TOHb upslope [mM/s]</source>
        <translation>TOHb 立ち上がりの傾き [mM/s]</translation>
    </message>
    <message>
        <source>TOHb hyperaemia [mM]</source>
        <translation>TOHb 充血 [mM]</translation>
    </message>
    <message>
        <source>TOHb time to peak [s]</source>
        <translation>TOHb ピークまでの時間 [s]</translation>
    </message>
    <message>
        <source>TOHb t95 [s]</source>
        <translation>TOHb t95 [s]</translation>
    </message>
    <message>
        <source>TOHb hyperaemia area [mM·s]</source>
        <translation>TOHb 充血面積 [mM·s]</translation>
    </message>
    <message>
        <source>Breakpoint [s]</source>
        <translation>ブレークポイント [s]</translation>
    </message>
    <message>
        <source>Slope before [%/s]</source>
        <translation>前の傾き [%/s]</translation>
    </message>
    <message>
        <source>Slope after [%/s]</source>
        <translation>後の傾き [%/s]</translation>
    </message>
    <message>
        <source>Usable [%]</source>
        <translation>使用可能 [%]</translation>
    </message>
    <message>
        <source>Motion [s]</source>
        <translation>体動 [s]</translation>
    </message>
    <message>
        <source>No data [s]</source>
        <translation>データなし [s]</translation>
    </message>
    <message>
        <source>Flat [s]</source>
        <translation>平坦 [s]</translation>
    </message>
    <message>
        <source>Out of range [s]</source>
        <translation>範囲外 [s]</translation>
    </message>
    <message>
        <source>Intervals</source>
        <translation>区間数</translation>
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
    <message>
        <source>The channel of the occlusion, the ramp and the quality</source>
        <translation>阻血、ランプ、品質のチャンネル</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>品質</translation>
    </message>
    <message>
        <source>Shade the intervals flagged for motion, lost data, a flat signal or StO2 out of range on the chart</source>
        <translation>体動、データ欠損、平坦な信号、範囲外の StO2 のフラグが付いた区間をグラフに網掛けします</translation>
    </message>
    <message>
        <source>Ramp</source>
        <translation>ランプ</translation>
    </message>
    <message>
        <source>The event or cursor where the ramp begins</source>
        <translation>ランプが始まるイベントまたはカーソル</translation>
    </message>
    <message>
        <source>The event or cursor where the ramp ends</source>
        <translation>ランプが終わるイベントまたはカーソル</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>開始:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>終了:</translation>
    </message>
    <message>
        <source>Usable: %1 %</source>
        <translation>使用可能: %1 %</translation>
    </message>
    <message>
        <source>Choose where the ramp begins and, after it, where it ends.</source>
        <translation>ランプの開始と、その後の終了を選んでください。</translation>
    </message>
    <message>
        <source>Set two cursors on the Measurement tab&apos;s chart: a click sets the cursor, Shift+click the second cursor.</source>
        <translation>計測タブのグラフにカーソルを 2 本置いてください: クリックでカーソル、Shift+クリックで第 2 カーソルを置きます。</translation>
    </message>
    <message>
        <source>start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>end</source>
        <translation>終了</translation>
    </message>
</context>
<context>
    <name>Breakpoint</name>
    <message>
        <source>fewer than %1 samples between the times given</source>
        <translation>指定した時間の間のサンプルが %1 未満です</translation>
    </message>
</context>
<context>
    <name>ChartJumps</name>
    <message>
        <source>The record has no marks.</source>
        <translation>この記録にはマークがありません。</translation>
    </message>
    <message>
        <source>Go to Mark</source>
        <translation>マークへ移動</translation>
    </message>
    <message>
        <source>Mark:</source>
        <translation>マーク:</translation>
    </message>
    <message>
        <source>Go to Time</source>
        <translation>時間へ移動</translation>
    </message>
    <message>
        <source>Time from the start of the record (h:mm:ss):</source>
        <translation>記録の開始からの時間 (h:mm:ss):</translation>
    </message>
    <message>
        <source>Type a time between 0:00:00 and %1, as h:mm:ss.</source>
        <translation>0:00:00 から %1 までの時間を h:mm:ss で入力してください。</translation>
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
    <name>CursorReadout</name>
    <message>
        <source>Accelerometer</source>
        <translation>加速度センサー</translation>
    </message>
    <message>
        <source>Gyroscope</source>
        <translation>ジャイロスコープ</translation>
    </message>
    <message>
        <source>Click the chart to set the cursor, Shift+click to set the second cursor.</source>
        <translation>グラフをクリックするとカーソル、Shift+クリックすると第 2 カーソルを置きます。</translation>
    </message>
    <message>
        <source>Cursor %1</source>
        <translation>カーソル %1</translation>
    </message>
    <message>
        <source>Second cursor %1</source>
        <translation>第 2 カーソル %1</translation>
    </message>
    <message>
        <source>Shift+click a second place to measure between the cursors.</source>
        <translation>Shift+クリックで 2 か所目を置くと、カーソル間を測れます。</translation>
    </message>
    <message>
        <source>Click a place for the cursor.</source>
        <translation>クリックしてカーソルを置いてください。</translation>
    </message>
    <message>
        <source>between them %1</source>
        <translation>間隔 %1</translation>
    </message>
</context>
<context>
    <name>FeedServer</name>
    <message>
        <source>The live feed cannot listen on port %1: %2</source>
        <translation>ライブフィードはポート %1 で待ち受けできません: %2</translation>
    </message>
    <message>
        <source>a connection from the web page %1 was refused</source>
        <translation>Web ページ %1 からの接続を拒否しました</translation>
    </message>
    <message>
        <source>a connection was refused: %1 clients are connected</source>
        <translation>接続を拒否しました: すでに %1 個のクライアントが接続しています</translation>
    </message>
    <message>
        <source>a client sent more than 4 KiB at once and was disconnected</source>
        <translation>4 KiB を超えるメッセージを送ったクライアントを切断しました</translation>
    </message>
    <message>
        <source>a client that did not keep up was dropped</source>
        <translation>受信が追いつかないクライアントを切断しました</translation>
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
    <message>
        <source>The EDF+ export could not be loaded: %1</source>
        <translation>EDF+ エクスポートを読み込めませんでした: %1</translation>
    </message>
    <message>
        <source>The values of %1 are too far apart for BDF+.</source>
        <translation>%1 の値の範囲が広すぎて BDF+ に収まりません。</translation>
    </message>
    <message>
        <source>The values of %1 are too far apart for EDF+: export the record as BDF+ (.bdf).</source>
        <translation>%1 の値の範囲が広すぎて EDF+ に収まりません。BDF+ (.bdf) として書き出してください。</translation>
    </message>
    <message>
        <source>Unable to write the file completely.</source>
        <translation>ファイルを最後まで書き込めません。</translation>
    </message>
    <message>
        <source>The record has no sensor %1.</source>
        <translation>このデータにはセンサー %1 がありません。</translation>
    </message>
    <message>
        <source>The marks file %1 could not be read; the marks have their default labels.</source>
        <translation>マークのファイル %1 を読めませんでした。マークには既定のラベルが付きます。</translation>
    </message>
    <message>
        <source>The marks file %1 is not in the layout of a marks file; the marks have their default labels.</source>
        <translation>マークのファイル %1 はマークのファイルの形式ではありません。マークには既定のラベルが付きます。</translation>
    </message>
    <message>
        <source>The marks file %1 does not match the record&apos;s marks: %2 of its lines name no mark of the record and %3 marks have no line there. Only the labels of the marks that match were kept.</source>
        <translation>マークのファイル %1 は記録のマークと合いません: %2 行が記録のどのマークにも当たらず、%3 個のマークには行がありません。合うマークのラベルだけを残しました。</translation>
    </message>
    <message>
        <source>%1 is not a file that can be read.</source>
        <translation>%1 は読めるファイルではありません。</translation>
    </message>
    <message>
        <source>Unable to write the marks file %1: %2</source>
        <translation>マークのファイル %1 を書けません: %2</translation>
    </message>
    <message>
        <source>Only part of %1 was read: its rows end at line %2 (%3) before the end of the file. %4 rows were read.</source>
        <translation>%1 は一部だけ読み込まれました: データ行はファイルの終わりより前の %2 行目 (%3) で終わっています。%4 行を読み込みました。</translation>
    </message>
    <message>
        <source>an empty line</source>
        <translation>空の行</translation>
    </message>
    <message>
        <source>more than %1 fields</source>
        <translation>%1 個を超える項目</translation>
    </message>
    <message>
        <source>%1 fields where a row has %2</source>
        <translation>%1 個の項目 (データ行は %2 個)</translation>
    </message>
    <message>
        <source>The record&apos;s sampling interval (%1 ms) is none of the sensor&apos;s: the times of its rows are unknown.</source>
        <translation>記録のサンプリング間隔 (%1 ms) はセンサーの間隔のいずれでもありません: 各行の時刻が不明です。</translation>
    </message>
    <message>
        <source>A SNIRF file needs at least two rows; the record has %1.</source>
        <translation>SNIRF ファイルには 2 行以上が必要ですが、記録は %1 行です。</translation>
    </message>
    <message>
        <source> %1 is the file it would be made from.</source>
        <translation> %1 は出力の元になるファイルです。</translation>
    </message>
    <message>
        <source>Unable to open %1: it is not a regular file.</source>
        <translation>%1 を開けません: 通常のファイルではありません。</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>%1 を読み込んでいます…</translation>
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
    <message>
        <source>, damaged parts (%1 bytes) were skipped</source>
        <translation>、破損した部分 (%1 バイト) を飛ばしました</translation>
    </message>
    <message>
        <source>, the %1 records lost in them are blank rows</source>
        <translation>、そこで失われた %1 件の記録は空の行です</translation>
    </message>
    <message>
        <source>found from the records&apos; times</source>
        <translation>記録の時刻から求めました</translation>
    </message>
    <message>
        <source>not known, the fastest</source>
        <translation>不明のため最速</translation>
    </message>
    <message>
        <source>The journal&apos;s header is damaged, so these settings are assumed: rate %1 samples/s (%2), ranges ±%3 G and ±%4 deg/s, fat thickness %5 mm, the first sensor&apos;s serial from the file&apos;s name.</source>
        <translation>ジャーナルのヘッダーが破損しているため、次の設定を仮定しました: レート %1 サンプル/秒 (%2)、レンジ ±%3 G と ±%4 deg/s、脂肪厚 %5 mm、1 台目のセンサーのシリアルはファイル名から。</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>ディスクがいっぱいです</translation>
    </message>
    <message>
        <source>the disk quota is used up</source>
        <translation>ディスクの割り当て容量を使い切りました</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>ディスクが読み取り専用です</translation>
    </message>
    <message>
        <source>no permission to write in the data folder</source>
        <translation>データフォルダーへの書き込み権限がありません</translation>
    </message>
    <message>
        <source>the disk reported an input/output error</source>
        <translation>ディスクが入出力エラーを報告しました</translation>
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
    <message>
        <source>Damaged parts of its journal (%1 bytes) were skipped.</source>
        <translation>ジャーナルの破損した部分 (%1 バイト) を飛ばしました。</translation>
    </message>
    <message>
        <source>The %1 records lost in them are recovered as blank rows.</source>
        <translation>そこで失われた %1 件の記録は空の行として復元します。</translation>
    </message>
    <message>
        <source>The recording journal %1 was written by a newer version of the program and cannot be recovered by this one. It stays in the data folder.</source>
        <translation>記録ジャーナル %1 は新しいバージョンのプログラムで書かれているため、このバージョンでは復元できません。データフォルダーに残します。</translation>
    </message>
    <message>
        <source>The recording journal %1 is damaged and no record can be read from it. Delete it? No keeps it in the data folder.</source>
        <translation>記録ジャーナル %1 は破損しており、記録を読み取れません。削除しますか? 「いいえ」でデータフォルダーに残します。</translation>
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
    <name>Kinetics</name>
    <message>
        <source>no samples in the 30 s before the occlusion</source>
        <translation>阻血前 30 秒にサンプルがありません</translation>
    </message>
    <message>
        <source>over %1 s only: the record starts %1 s before the occlusion</source>
        <translation>%1 秒間のみ: 記録は阻血の %1 秒前に始まります</translation>
    </message>
    <message>
        <source>no samples in the last 1 s before the release</source>
        <translation>解放前の最後の 1 秒にサンプルがありません</translation>
    </message>
    <message>
        <source>needs the baseline and the end-of-occlusion value</source>
        <translation>ベースラインと阻血終了時の値が必要です</translation>
    </message>
    <message>
        <source>no desaturation: the end of the occlusion (%1) is not below the baseline (%2) by more than the baseline&apos;s noise (SD %3)</source>
        <translation>脱酸素化なし: 阻血終了時の値 (%1) がベースライン (%2) よりベースラインのノイズ (SD %3) 以上に低くありません</translation>
    </message>
    <message>
        <source>the occlusion does not change it: the end of the occlusion (%1) differs from the baseline (%2) by no more than the baseline&apos;s noise (SD %3)</source>
        <translation>阻血で変化しません: 阻血終了時の値 (%1) とベースライン (%2) の差がベースラインのノイズ (SD %3) 以下です</translation>
    </message>
    <message>
        <source>no samples after the release</source>
        <translation>解放後にサンプルがありません</translation>
    </message>
    <message>
        <source>no rise after the release: the peak (%1) is not above the end of the occlusion (%2) by more than the baseline&apos;s noise (SD %3)</source>
        <translation>解放後の上昇なし: ピーク (%1) が阻血終了時の値 (%2) よりベースラインのノイズ (SD %3) 以上に高くありません</translation>
    </message>
    <message>
        <source>fewer than two samples in the first 10 s after the release</source>
        <translation>解放後の最初の 10 秒のサンプルが 2 つ未満です</translation>
    </message>
    <message>
        <source>%1 samples flagged for motion or out of range left out</source>
        <translation>体動または範囲外のフラグが付いた %1 サンプルを除きました</translation>
    </message>
    <message>
        <source>fewer than two samples in the first 10 s of the occlusion</source>
        <translation>阻血の最初の 10 秒のサンプルが 2 つ未満です</translation>
    </message>
    <message>
        <source>no samples in the 120 s after the release</source>
        <translation>解放後 120 秒にサンプルがありません</translation>
    </message>
    <message>
        <source>StO2 never reached the half-recovery level</source>
        <translation>StO2 が半回復の水準に達しませんでした</translation>
    </message>
    <message>
        <source>fewer than three samples from the release to the peak</source>
        <translation>解放からピークまでのサンプルが 3 つ未満です</translation>
    </message>
    <message>
        <source>the recovery does not follow an exponential</source>
        <translation>回復が指数関数に従いません</translation>
    </message>
    <message>
        <source>the fit explains too little of the recovery: r² %1 is below %2</source>
        <translation>当てはめが回復をほとんど説明しません: r² %1 が %2 未満です</translation>
    </message>
</context>
<context>
    <name>LiveFeed</name>
    <message>
        <source>a client&apos;s message was ignored: not JSON</source>
        <translation>クライアントのメッセージを無視しました: JSON ではありません</translation>
    </message>
    <message>
        <source>a client&apos;s message was ignored: not a JSON object</source>
        <translation>クライアントのメッセージを無視しました: JSON オブジェクトではありません</translation>
    </message>
    <message>
        <source>a client&apos;s message was ignored: not an event</source>
        <translation>クライアントのメッセージを無視しました: イベントではありません</translation>
    </message>
    <message>
        <source>a client&apos;s mark was ignored: its label is not text</source>
        <translation>クライアントのマークを無視しました: ラベルがテキストではありません</translation>
    </message>
    <message>
        <source>a client&apos;s binary message was ignored</source>
        <translation>クライアントのバイナリーメッセージを無視しました</translation>
    </message>
    <message>
        <source>a client&apos;s mark was ignored: no measurement is recording</source>
        <translation>クライアントのマークを無視しました: 記録中の計測がありません</translation>
    </message>
    <message>
        <source>Live feed: %1</source>
        <translation>ライブフィード: %1</translation>
    </message>
    <message>
        <source>Live feed: ws://127.0.0.1:%1, 1 client</source>
        <translation>ライブフィード: ws://127.0.0.1:%1、クライアント 1</translation>
    </message>
    <message>
        <source>Live feed: ws://127.0.0.1:%1, %2 clients</source>
        <translation>ライブフィード: ws://127.0.0.1:%1、クライアント %2</translation>
    </message>
</context>
<context>
    <name>LiveFeedControls</name>
    <message>
        <source>Live feed…(&amp;L)</source>
        <translation>ライブフィード…(&amp;L)</translation>
    </message>
</context>
<context>
    <name>LiveFeedDialog</name>
    <message>
        <source>Live Feed</source>
        <translation>ライブフィード</translation>
    </message>
    <message>
        <source>Send the samples to other programs on this computer</source>
        <translation>このコンピューター上の他のプログラムにサンプルを送る</translation>
    </message>
    <message>
        <source>Only programs on this computer can connect. Web pages need their origin listed under AllowedOrigins in the settings file.</source>
        <translation>接続できるのはこのコンピューター上のプログラムだけです。Web ページは、その origin が設定ファイルの AllowedOrigins に書かれている必要があります。</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>ポート:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>アドレス:</translation>
    </message>
</context>
<context>
    <name>LiveStatus</name>
    <message>
        <source>CH%1 %2  %3 samples  lost %4 (%5%)</source>
        <translation>CH%1 %2  %3 サンプル  欠損 %4 (%5%)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>%1 is not a measurement file (.csv).</source>
        <translation>%1 は計測ファイル (.csv) ではありません。</translation>
    </message>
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
        <source>Export(&amp;E)</source>
        <translation>書き出し(&amp;E)</translation>
    </message>
    <message>
        <source>SNIRF…</source>
        <translation>SNIRF…</translation>
    </message>
    <message>
        <source>EDF+…</source>
        <translation>EDF+…</translation>
    </message>
    <message>
        <source>FIT…</source>
        <translation>FIT…</translation>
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
        <source>Settings(&amp;S)</source>
        <translation>設定(&amp;S)</translation>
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
        <source>Open Recent(&amp;R)</source>
        <translation>最近使ったファイル(&amp;R)</translation>
    </message>
    <message>
        <source>Edit(&amp;E)</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>View(&amp;V)</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>Go to Mark…</source>
        <translation>マークへ移動…</translation>
    </message>
    <message>
        <source>Go to Time…</source>
        <translation>時間へ移動…</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Whole Record</source>
        <translation>記録全体</translation>
    </message>
</context>
<context>
    <name>MarkControls</name>
    <message>
        <source>Mark presets…(&amp;M)</source>
        <translation>マークのプリセット…(&amp;M)</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>%1を元に戻す</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>%1をやり直す</translation>
    </message>
</context>
<context>
    <name>MarkEdits</name>
    <message>
        <source>Add mark</source>
        <translation>印の追加</translation>
    </message>
    <message>
        <source>Edit mark</source>
        <translation>印の編集</translation>
    </message>
    <message>
        <source>Move mark</source>
        <translation>印の移動</translation>
    </message>
    <message>
        <source>Delete mark</source>
        <translation>印の削除</translation>
    </message>
</context>
<context>
    <name>MarkMenu</name>
    <message>
        <source>Rename…</source>
        <translation>名前の変更…</translation>
    </message>
    <message>
        <source>Set duration…</source>
        <translation>長さの設定…</translation>
    </message>
    <message>
        <source>Move to cursor</source>
        <translation>カーソルへ移動</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Add mark here</source>
        <translation>ここに印を追加</translation>
    </message>
    <message>
        <source>Label of the mark:</source>
        <translation>印のラベル:</translation>
    </message>
    <message>
        <source>Duration of the mark in seconds (0: a point in time):</source>
        <translation>印の長さ（秒。0 は時点の印）:</translation>
    </message>
</context>
<context>
    <name>MarkPresetsDialog</name>
    <message>
        <source>Mark Presets</source>
        <translation>マークのプリセット</translation>
    </message>
    <message>
        <source>During a measurement, keys 1 to 9 place a mark with the label given here. The Event button places one without a label.</source>
        <translation>計測中、キー 1～9 はここで設定したラベル付きの印を付けます。［イベント］ボタンはラベルなしの印を付けます。</translation>
    </message>
    <message>
        <source>no label</source>
        <translation>ラベルなし</translation>
    </message>
    <message>
        <source>Key %1:</source>
        <translation>キー %1:</translation>
    </message>
</context>
<context>
    <name>MeasurementControl</name>
    <message>
        <source> Created.</source>
        <translation> を作成しました。</translation>
    </message>
    <message>
        <source>Disconnect from the device to terminate the program.</source>
        <translation>プログラムを終了するには、デバイスから切断してください。</translation>
    </message>
    <message>
        <source>Please remember to turn off the device.</source>
        <translation>デバイスの電源を切るのを忘れないでください。</translation>
    </message>
    <message>
        <source>The data is not saved. Do you want to save it before exiting?</source>
        <translation>データが保存されていません。終了する前に保存しますか？</translation>
    </message>
</context>
<context>
    <name>MeasurementScreenState</name>
    <message>
        <source>End</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Disconnect from the device.</source>
        <translation>デバイスから切断します。</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>接続中...</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Connect to the device.</source>
        <translation>デバイスに接続します。</translation>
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
    <name>RecentFilesMenu</name>
    <message>
        <source>%1 is no longer there; it was taken off the recent files.</source>
        <translation>%1 が見つからないため、最近使ったファイルから削除しました。</translation>
    </message>
</context>
<context>
    <name>RecordJournal</name>
    <message>
        <source>The recording is not protected against a crash: its journal cannot be written (%1). The measurement goes on.</source>
        <translation>記録はクラッシュから保護されていません: ジャーナルを書き込めません (%1)。計測は続行します。</translation>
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
        <source>Unable to create file.</source>
        <translation>ファイルを作成できません。</translation>
    </message>
    <message>
        <source>Unable to write the file completely.</source>
        <translation>ファイルを最後まで書き込めません。</translation>
    </message>
    <message>
        <source>Signal quality (flagged seconds per reason; usable: the share of samples without a flag)</source>
        <translation>信号品質（理由ごとのフラグの秒数。使用可能: フラグのないサンプルの割合）</translation>
    </message>
    <message>
        <source>Occlusion on CH%1: inflated at %2 s, released at %3 s, recovery to %4 s</source>
        <translation>CH%1 の阻血: %2 秒に加圧、%3 秒に解放、%4 秒まで回復</translation>
    </message>
    <message>
        <source>Ramp on CH%1 from %2 s to %3 s</source>
        <translation>CH%1 のランプ: %2 秒から %3 秒</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>%1 / %2 ページ</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>%1 ページ</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>マーク</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>ラベル</translation>
    </message>
    <message>
        <source>sensor CH%1</source>
        <translation>センサー CH%1</translation>
    </message>
    <message>
        <source>Between marks</source>
        <translation>マーク間</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 から %2</translation>
    </message>
    <message>
        <source>start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>end</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Kelvra record report: %1</source>
        <translation>Kelvra 記録レポート: %1</translation>
    </message>
    <message>
        <source>Marks: none</source>
        <translation>マーク: なし</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>マーク</translation>
    </message>
    <message>
        <source>Statistics of the intervals between marks (StO2 in %, haemoglobin in mM, times in s from the first row)</source>
        <translation>マーク間の区間の統計 (StO2 は %、ヘモグロビンは mM、時間は最初の行からの秒)</translation>
    </message>
</context>
<context>
    <name>SearchIndicator</name>
    <message>
        <source>Searching for sensors… %1 s</source>
        <translation>センサーを検索中… %1 秒</translation>
    </message>
</context>
<context>
    <name>UnsavedData</name>
    <message>
        <source>Do you want to discard unsaved data?</source>
        <translation>保存していないデータを破棄しますか？</translation>
    </message>
</context>
<context>
    <name>UploadProgress</name>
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
        <source> Created.</source>
        <translation> を作成しました。</translation>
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
</context>
<context>
    <name>WidgetOperator</name>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>csvファイル (*.csv)</translation>
    </message>
    <message>
        <source>CAUTION</source>
        <translation>注意</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>エラー</translation>
    </message>
</context>
</TS>
