" Pendrel for Vim: passages of the Ada language reference manual, read with
" the pendrel program.
"
"   :Pendrel REF          the passage of REF (3.5.4(9), 3.5, C3S5) in a scratch split
"   K                     in a passage or an Ada file: the reference under the
"                         cursor, its surrounding punctuation taken away
"   :PendrelSearch WORDS  the passages that hold all the words, in the quickfix
"                         list; each hit opens its passage ("two words" is a phrase)
"   :PendrelTerm WORDS    the references of the index of terms' entries whose
"                         term holds the words, in the quickfix list; each
"                         opens its passage
"
" g:pendrel_program names the program (default "pendrel"), g:pendrel_manual
" the manual folder (default: the current folder; a leading ~/ is the home
" folder, nothing else in the name is expanded). Each word of :PendrelSearch
" and :PendrelTerm, or quoted phrase, reaches the program as one argument, quoted for the
" shell: nothing typed is run. Install: source this file from your vimrc, or
" copy it into ~/.vim/plugin/.

if exists('g:loaded_pendrel')
  finish
endif
let g:loaded_pendrel = 1

" A reference as the manual or its keys write it: 3.5.4(9), 13.11.4(22/3),
" 3.1(7.1), A.18.2, N(2), C3S5V4P9.
let s:reference = '\v\C%(%([A-Z]|\d+)%(\.\d+)+%(\(\d+%(\.\d+)?%(/\d+)?\))?|%([A-Z]|\d+)\(\d+%(\.\d+)?%(/\d+)?\)|\d+|[cC]\d+%([sS]\d+%([vV]\d+)?)?%([pP]\d+)?)'

" The manual folder as given: only a leading ~/ becomes the home folder, so
" that nothing in the name (backticks, $, wildcards) is ever run or expanded.
function! s:manual_folder() abort
  let l:folder = get(g:, 'pendrel_manual', '')
  return l:folder =~# '^\~/' ? $HOME . l:folder[1:] : l:folder
endfunction

" The typed words as the program's arguments: split at blanks, a "quoted
" phrase" kept as one argument without its quotes (an unclosed one runs to
" the end). Nothing else in them means anything: each argument is passed on
" as it is.
function! PendrelSearchArguments(text) abort
  let l:arguments = []
  let l:rest = a:text
  while 1
    let l:rest = substitute(l:rest, '^\s\+', '', '')
    if l:rest ==# ''
      return l:arguments
    endif
    if l:rest[0] ==# '"'
      let l:end = stridx(l:rest, '"', 1)
      let l:end = l:end < 0 ? len(l:rest) : l:end
      call add(l:arguments, strpart(l:rest, 1, l:end - 1))
      let l:rest = strpart(l:rest, l:end + 1)
    else
      let l:word = matchstr(l:rest, '^\S\+')
      call add(l:arguments, l:word)
      let l:rest = strpart(l:rest, len(l:word))
    endif
  endwhile
endfunction

" The shell command of pendrel in the manual folder with `arguments` (already quoted).
function! s:command(arguments) abort
  let l:command = shellescape(get(g:, 'pendrel_program', 'pendrel'))
  if s:manual_folder() !=# ''
    let l:command .= ' -C ' . shellescape(s:manual_folder())
  endif
  return l:command . ' ' . a:arguments
endfunction

" Runs pendrel: [status, lines of standard output, standard error as one line].
function! s:run(arguments) abort
  let l:errors = tempname()
  let l:lines = systemlist(s:command(a:arguments) . ' 2>' . shellescape(l:errors))
  let l:status = v:shell_error
  let l:message = join(filereadable(l:errors) ? readfile(l:errors) : [], ' ')
  call delete(l:errors)
  return [l:status, l:lines, l:message]
endfunction

function! s:complain(message) abort
  echohl ErrorMsg
  echomsg a:message
  echohl None
endfunction

" Fills the buffer named pendrel://REF with the passage of REF.
function! s:read_passage(name) abort
  let l:ref = substitute(a:name, '^pendrel://', '', '')
  let [l:status, l:lines, l:message] = s:run('--show ' . shellescape(l:ref))
  setlocal buftype=nofile bufhidden=hide noswapfile modifiable
  silent %delete _
  call setline(1, l:lines)
  setlocal nomodifiable nomodified
  let b:pendrel_reference = l:ref
  nnoremap <buffer> <silent> K :call <SID>show_at_cursor()<CR>
  if l:status != 0
    call s:complain(l:message)
  endif
endfunction

function! s:open_passage(ref) abort
  execute 'split ' . fnameescape('pendrel://' . a:ref)
endfunction

" The reference in the WORD under the cursor, or '' when it holds none.
function! PendrelReferenceAtCursor() abort
  return matchstr(expand('<cWORD>'), s:reference)
endfunction

function! s:show_at_cursor() abort
  let l:ref = PendrelReferenceAtCursor()
  if l:ref ==# ''
    call s:complain('pendrel: no reference under the cursor')
    return
  endif
  call s:open_passage(l:ref)
endfunction

" The quickfix entry of one line of --search: the passage's scratch buffer at
" the hit, or, for a hit before every listed reference and in an annex, the
" document file at its line.
function! s:search_entry(line, documents) abort
  let l:fields = split(a:line, "\t", 1)
  let l:where = l:fields[0]
  let l:text = get(l:fields, 1, '')
  let l:more = get(l:fields, 2, '')
  let l:entry = {'text': l:text . (l:more ==# '' ? '' : '  ' . l:more), 'module': l:where}
  let l:place = matchlist(l:where, '\v^(Annex (\a)|Chapter (\d+)) line (\d+)$')
  if !empty(l:place)
    let l:file = l:place[2] !=# '' ? 'chap' . tolower(l:place[2]) : printf('chap%02d', str2nr(l:place[3]))
    let l:entry.filename = a:documents . l:file . '.doc'
    let l:entry.lnum = str2nr(l:place[4])
  else
    let l:entry.filename = 'pendrel://' . l:where
    let l:entry.pattern = '\V' . escape(l:text, '\')
  endif
  return l:entry
endfunction

" The document folder that the manual's REVuruv names, as a path.
function! s:document_folder() abort
  let l:folder = s:manual_folder() ==# '' ? getcwd() : s:manual_folder()
  let l:settings = l:folder . '/REVuruv'
  let l:lines = filereadable(l:settings) ? readfile(l:settings) : []
  return l:folder . '/' . substitute(get(l:lines, 3, 'docs/'), '\r$', '', '')
endfunction

function! s:search(words) abort
  let l:arguments = map(PendrelSearchArguments(a:words), 'shellescape(v:val)')
  let [l:status, l:lines, l:message] = s:run('--search ' . join(l:arguments, ' '))
  if l:status > 1
    call s:complain(l:message)
    return
  endif
  let l:documents = s:document_folder()
  let l:items = map(filter(l:lines, 'v:val =~# "\t"'), 's:search_entry(v:val, l:documents)')
  call setqflist([], ' ', {'title': 'pendrel --search ' . a:words, 'items': l:items})
  if empty(l:items)
    echomsg 'pendrel: no passage holds ' . a:words
  endif
endfunction

" The quickfix entry of one line of --term: "term[ / sub]<TAB>reference",
" the reference's passage in its scratch buffer.
function! s:term_entry(line) abort
  let l:fields = split(a:line, "\t", 1)
  let l:ref = get(l:fields, 1, '')
  return {'filename': 'pendrel://' . l:ref, 'module': l:ref, 'text': l:fields[0], 'lnum': 1}
endfunction

function! s:term(words) abort
  let l:arguments = map(PendrelSearchArguments(a:words), 'shellescape(v:val)')
  let [l:status, l:lines, l:message] = s:run('--term ' . join(l:arguments, ' '))
  if l:status > 1
    call s:complain(l:message)
    return
  endif
  let l:items = map(filter(l:lines, 'v:val =~# "\t"'), 's:term_entry(v:val)')
  call setqflist([], ' ', {'title': 'pendrel --term ' . a:words, 'items': l:items})
  if empty(l:items)
    echomsg 'pendrel: no entry of the index of terms holds ' . a:words
  endif
endfunction

augroup pendrel
  autocmd!
  autocmd BufReadCmd pendrel://* call s:read_passage(expand('<amatch>'))
  autocmd FileType ada nnoremap <buffer> <silent> K :call <SID>show_at_cursor()<CR>
augroup END

command! -nargs=1 Pendrel call s:open_passage(<q-args>)
command! -nargs=+ PendrelSearch call s:search(<q-args>)
command! -nargs=+ PendrelTerm call s:term(<q-args>)
