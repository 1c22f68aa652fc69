" The Vim plugin in Vim itself: :Pendrel, K on a reference, :PendrelSearch
" and a jump from the quickfix list. Run as
"   vim -Es -u NONE -i NONE -N -S pendrel_test.vim
" with PENDREL_PLUGIN, PENDREL_BINARY, PENDREL_MANUAL and PENDREL_RESULT set;
" the failed checks are written to PENDREL_RESULT, which is empty when all pass.
let v:errors = []
set hidden
try
  execute 'source ' . fnameescape($PENDREL_PLUGIN)
  let g:pendrel_program = $PENDREL_BINARY
  let g:pendrel_manual = $PENDREL_MANUAL

  function! Shown(ref) abort
    return systemlist(shellescape($PENDREL_BINARY) . ' -C ' . shellescape($PENDREL_MANUAL) . ' --show ' . shellescape(a:ref))
  endfunction

  " :Pendrel opens the passage in a scratch split.
  Pendrel 3.5.4(9)
  call assert_equal(2, winnr('$'), 'a split')
  call assert_equal('pendrel://3.5.4(9)', bufname('%'))
  call assert_equal('nofile', &buftype)
  call assert_false(&modifiable)
  call assert_equal(Shown('3.5.4(9)'), getline(1, '$'))
  call assert_match('Paragraph 9 of subsection 3.5.4', join(getline(1, '$')))

  " K on a reference: the punctuation around it is not part of it.
  only
  enew
  setfiletype ada
  call setline(1, 'See (3.5.4(9)), and [C3S5P2]; or nothing. (see 13.11.4(22/3)) A.18.2, N(2). 3.1(7.1)')
  for [column, expected] in [[6, '3.5.4(9)'], [22, 'C3S5P2'], [48, '13.11.4(22/3)'], [63, 'A.18.2'],
        \ [71, 'N(2)'], [77, '3.1(7.1)']]
    call cursor(1, column)
    call assert_equal(expected, PendrelReferenceAtCursor())
  endfor
  call cursor(1, 6)
  normal K
  call assert_equal('pendrel://3.5.4(9)', bufname('%'))
  call assert_equal(Shown('3.5.4(9)'), getline(1, '$'))
  " K inside a passage shows the reference under the cursor there.
  call search('3\.5\.4')
  normal K
  call assert_equal('pendrel://3.5.4', bufname('%'))
  call assert_equal(Shown('3.5.4'), getline(1, '$'))

  " :PendrelSearch fills the quickfix list; a hit opens its passage at its line.
  only
  enew
  PendrelSearch static
  let hits = getqflist()
  let expected = systemlist(shellescape($PENDREL_BINARY) . ' -C ' . shellescape($PENDREL_MANUAL) . ' --search static')
  call assert_equal(len(expected), len(hits))
  call assert_true(len(hits) > 1, 'hits')
  let first = split(expected[0], "\t")
  call assert_equal(first[0], hits[0].module)
  cfirst
  call assert_equal('pendrel://' . first[0], bufname('%'))
  call assert_equal(Shown(first[0]), getline(1, '$'))
  call assert_equal(first[1], trim(getline('.')))
  call assert_equal('nofile', &buftype)

  " A phrase in quotes, and nothing found.
  PendrelSearch "no such phrase here"
  call assert_equal([], getqflist())

  " :PendrelTerm fills the quickfix list with the index of terms' references;
  " each opens its passage. A word of no entry leaves it empty.
  only
  enew
  PendrelTerm page footer
  let terms = getqflist()
  let expected = systemlist(shellescape($PENDREL_BINARY) . ' -C ' . shellescape($PENDREL_MANUAL) . ' --term page footer')
  call assert_equal(len(expected), len(terms))
  call assert_true(len(terms) > 1, 'terms')
  call assert_equal(['page footer', '3.1(5)'], [terms[0].text, terms[0].module])
  call assert_equal('page footer / kept off the screen', terms[1].text)
  cfirst
  call assert_equal('pendrel://3.1(5)', bufname('%'))
  call assert_equal(Shown('3.1(5)'), getline(1, '$'))
  PendrelTerm zebra
  call assert_equal([], getqflist())

  " Nothing typed, and nothing in the folder's name, is run or expanded: a
  " program that writes down its arguments shows each word, or quoted
  " phrase, as one argument, and the file that a command would make is not there.
  let scratch = tempname()
  call mkdir(scratch, 'p')
  let marker = scratch . '/ran'
  let recorded = scratch . '/arguments'
  let fake = scratch . '/pendrel'
  call writefile(['#!/bin/sh', 'printf "%s\n" "$@" > ' . shellescape(recorded)], fake)
  call setfperm(fake, 'rwx------')
  let g:pendrel_program = fake
  let folder = scratch . '/man`touch ' . marker . '`ual $(touch ' . marker . ') *'
  call mkdir(folder, 'p')
  let g:pendrel_manual = folder
  for [typed, expected] in [
        \ ['static; touch ' . marker, ['static;', 'touch', marker]],
        \ ['$(touch ' . marker . ')', ['$(touch', marker . ')']],
        \ ['`touch ' . marker . '`', ['`touch', marker . '`']],
        \ ["it's", ["it's"]],
        \ ['*', ['*']],
        \ ['  "two words"  | touch ' . marker . ' "open phrase', ['two words', '|', 'touch', marker, 'open phrase']],
        \ ]
    call delete(recorded)
    call delete(marker)
    execute 'PendrelSearch ' . typed
    call assert_equal(['-C', folder, '--search'] + expected,
          \ filereadable(recorded) ? readfile(recorded) : ['the program did not run'], typed)
    call assert_false(filereadable(marker), 'a command ran: ' . typed)
  endfor
  " The words of :PendrelTerm likewise.
  call delete(recorded)
  call delete(marker)
  execute 'PendrelTerm "two words" $(touch ' . marker . ')'
  call assert_equal(['-C', folder, '--term', 'two words', '$(touch', marker . ')'],
        \ filereadable(recorded) ? readfile(recorded) : ['the program did not run'])
  call assert_false(filereadable(marker), 'a command ran from :PendrelTerm')
  " The reference of :Pendrel likewise.
  call delete(recorded)
  execute 'Pendrel $(touch ' . marker . ')'
  call assert_equal(['-C', folder, '--show', '$(touch ' . marker . ')'],
        \ filereadable(recorded) ? readfile(recorded) : ['the program did not run'])
  call assert_false(filereadable(marker), 'a command ran from :Pendrel')
  " A leading ~/ is the home folder.
  let g:pendrel_manual = '~/ada'
  call delete(recorded)
  PendrelSearch static
  call assert_equal(['-C', $HOME . '/ada', '--search', 'static'],
        \ filereadable(recorded) ? readfile(recorded) : ['the program did not run'])
catch
  call add(v:errors, 'stopped at ' . v:throwpoint . ': ' . v:exception)
endtry
call writefile(v:errors, $PENDREL_RESULT)
qall!
